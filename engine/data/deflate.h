#pragma once
// Deflate (zlib) packing for the game's own data files.
#include <optional>
#include <string>
#include <string_view>

namespace parkade {

std::string Deflate(std::string_view bytes);
// The bytes back, only when `packed` unpacks to exactly `size` bytes; nothing for a damaged or
// mislabelled stream. Never allocates more than `size`.
std::optional<std::string> Inflate(std::string_view packed, size_t size);

}  // namespace parkade
