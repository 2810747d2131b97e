#pragma once
// Interface art drawn white and tinted where it is used (icons, rings, arrows, panels) carries
// nothing in its colour channels: such a texture is uploaded as its coverage alone, one byte a
// texel instead of four, and sampled as white with that coverage.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace parkade {

// True when every texel of the 8-bit RGBA data is white (its alpha may be anything), and there
// is at least one texel.
bool IsWhiteWithCoverage(const std::vector<uint8_t>& rgba);
// The alpha of each texel, in order.
void CoverageOf(const std::vector<uint8_t>& rgba, std::vector<uint8_t>& out);

}  // namespace parkade
