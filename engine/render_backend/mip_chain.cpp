/*
 * Box-filters an RGBA image to half size; `out` must be another vector than `rgba`, since it is
 * resized before the source is read.
 */
#include "engine/render_backend/mip_chain.h"

#include <algorithm>

namespace parkade {

void HalveRgba(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& out) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    out.resize(static_cast<size_t>(w) * h * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<size_t>(y) * width + x) * 4 + c]);
    };
    for (int y = 0; y < h; ++y) {
        // The clamp takes effect only for a side of 1, where both samples are the same texel.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            uint8_t* d = &out[(static_cast<size_t>(y) * w + x) * 4];
            // Adding 2 rounds to nearest: 10, 10, 11 and 11 give 44 / 4 = 11.
            for (int c = 0; c < 4; ++c)
                d[c] = static_cast<uint8_t>(
                    (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
        }
    }
}

}  // namespace parkade
