/*
 * Recognises RGBA images that are white throughout and extracts their alpha bytes.
 */
#include "engine/render_backend/coverage_texels.h"

namespace parkade {

bool IsWhiteWithCoverage(const std::vector<uint8_t>& rgba) {
    if (rgba.empty() || rgba.size() % 4 != 0) return false;
    // The AND of three bytes is 255 only when all three are 255.
    for (size_t i = 0; i < rgba.size(); i += 4)
        if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 255) return false;
    return true;
}

void CoverageOf(const std::vector<uint8_t>& rgba, std::vector<uint8_t>& out) {
    out.resize(rgba.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) out[i] = rgba[i * 4 + 3];
}

}  // namespace parkade
