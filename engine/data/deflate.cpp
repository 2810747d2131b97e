#include "engine/data/deflate.h"

#include <climits>

// Private copies of stb's zlib coders: the PNG writer elsewhere has its own, and nothing here
// clashes with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace parkade {

std::string Deflate(std::string_view bytes) {
    if (bytes.size() > INT_MAX) return {};
    int size = 0;
    unsigned char* packed = stbi_zlib_compress(
        reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
        static_cast<int>(bytes.size()), &size, 8);
    if (!packed) return {};
    std::string out(reinterpret_cast<const char*>(packed), static_cast<size_t>(size));
    STBIW_FREE(packed);
    return out;
}

std::optional<std::string> Inflate(std::string_view packed, size_t size) {
    if (packed.size() > INT_MAX || size > INT_MAX) return std::nullopt;
    // One byte more than expected: a stream that unpacks to more is caught, not cut to fit.
    std::string out(size + 1, '\0');
    const int got = stbi_zlib_decode_buffer(out.data(), static_cast<int>(out.size()), packed.data(),
                                            static_cast<int>(packed.size()));
    if (got < 0 || static_cast<size_t>(got) != size) return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace parkade
