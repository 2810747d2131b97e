#pragma once
// Saves an image as PNG (screenshots, and a look at the generated art). The file is written
// beside its final name and renamed into place, so a failed write never leaves half a picture.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/assets/asset_data.h"

namespace parkade {

// Empty when the image is malformed (no pixels, or a buffer that does not match its size).
std::vector<uint8_t> EncodePng(const ImageData& image);
// False when the image is malformed or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const ImageData& image);

}  // namespace parkade
