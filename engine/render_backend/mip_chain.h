#pragma once
// The next smaller level of a texture's mipmap chain, averaged on the CPU: generating mipmaps in
// the driver cost a software rasteriser (llvmpipe) ~40 ms a texture at start-up, this well under
// one. Each texel of the level below is the mean of the 2×2 texels above it (the last row or
// column is repeated where a side is odd), the same box filter GL's own generation uses.
#include <cstdint>
#include <vector>

namespace parkade {

// `rgba` holds width×height 8-bit RGBA texels; `out` gets max(1, width/2)×max(1, height/2).
void HalveRgba(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& out);

}  // namespace parkade
