#pragma once
// Reading the pictures the GL tests take: one pixel by interface coordinates, and keeping the
// picture for a person to look at when PARKADE_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/asset_data.h"
#include "engine/assets/png_writer.h"

namespace parkade {

struct Rgb {
    int r, g, b;
};

// The pixel at (x, yUp), counted from the bottom left like the interface, clamped to the picture.
inline Rgb PixelAt(const ImageData& img, float x, float yUp) {
    const int ix = std::clamp(static_cast<int>(x), 0, img.width - 1);
    const int iy = std::clamp(static_cast<int>(yUp), 0, img.height - 1);
    const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height - 1 - iy) * img.width + ix) * 4];
    return {p[0], p[1], p[2]};
}

inline void KeepForLooking(const ImageData& shot, const std::string& name) {
    if (const char* dir = std::getenv("PARKADE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(WritePng(std::filesystem::path(dir) / name, shot));
    }
}

}  // namespace parkade
