/*
 * Encodes RGBA pixels to PNG in memory, then saves the bytes through a temporary file. The stb
 * implementation is compiled here with its file output switched off, so encoded data arrives
 * through a callback.
 */
#include "engine/assets/png_writer.h"

#include <fstream>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace parkade {

std::vector<uint8_t> EncodePng(const ImageData& image) {
    std::vector<uint8_t> out;
    // The sign tests come first because a negative size would convert to a huge size_t. A 2 by 3
    // image needs 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return out;
    // Appends, since the encoder may deliver its output in several pieces.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        out.clear();
    return out;
}

bool WritePng(const std::filesystem::path& path, const ImageData& image) {
    std::vector<uint8_t> png = EncodePng(image);
    if (png.empty()) return false;
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        file.flush();
        // A failed open also ends up here, because writing to a failed stream leaves it failed.
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The stream's scope has ended, so the file is closed before it is renamed.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace parkade
