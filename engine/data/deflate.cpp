#include "engine/data/deflate.h"

#include <climits>

#include <zlib.h>

// A private copy of stb's zlib decoder: the PNG code elsewhere has its own, and nothing here
// clashes with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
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
#pragma GCC diagnostic pop

namespace parkade {

std::string Deflate(std::string_view bytes) {
    if (bytes.size() > INT_MAX) return {};
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    // The fastest level: a recorded run packs about as small at every level (its bytes are
    // mostly varied numbers), and the slower levels cost a level's end several milliseconds.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_BEST_SPEED) != Z_OK)
        return {};
    out.resize(size);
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
