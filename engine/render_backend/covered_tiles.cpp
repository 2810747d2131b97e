/*
 * Marks the screen tiles that rectangles touch in a grid, then scans it row by row to merge
 * neighbouring marked tiles into runs. Marking first means overlapping rectangles cannot count a
 * pixel twice. The caller's run list is cleared and refilled on each call.
 */
#include "engine/render_backend/covered_tiles.h"

#include <algorithm>
#include <cmath>

namespace parkade {

float CoveredTiles(std::span<const ScreenRect> rects, int width, int height, int tile,
                   std::vector<ScreenRect>& runs) {
    runs.clear();
    if (width <= 0 || height <= 0 || tile <= 0) return 0;
    // Rounds up so a partial tile at the edge counts: width 100 with tiles of 32 gives 4 columns.
    const int cols = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    std::vector<bool> hit(static_cast<size_t>(cols) * static_cast<size_t>(rows), false);
    auto at = [&hit, cols](int x, int y) -> bool {
        return hit[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)];
    };
    const float t = static_cast<float>(tile);
    for (const ScreenRect& r : rects) {
        // Written as a negated test so that NaN sizes are skipped too.
        if (!(r.width > 0 && r.height > 0 && std::isfinite(r.x + r.y + r.width + r.height)))
            continue;
        // A rectangle's edge on a tile's edge touches no pixel of the next tile.
        const float x0 = std::floor(r.x / t), y0 = std::floor(r.y / t);
        // With tiles of 32, a span from 0 to 64 ends in column ceil(2) - 1 = 1, not 2.
        const float x1 = std::ceil((r.x + r.width) / t) - 1, y1 = std::ceil((r.y + r.height) / t) - 1;
        const int c0 = static_cast<int>(std::max(0.0f, x0)), r0 = static_cast<int>(std::max(0.0f, y0));
        // A rectangle wholly left of the screen ends up with c1 below c0, so it marks nothing.
        const int c1 = static_cast<int>(std::min(static_cast<float>(cols - 1), x1));
        const int r1 = static_cast<int>(std::min(static_cast<float>(rows - 1), y1));
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                hit[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)] = true;
    }
    long covered = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols;) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cols && at(x, y)) ++x;
            const int px0 = start * tile, py0 = y * tile;
            // Clips the last tile to the screen, 100 rather than 128 in the case above, so the
            // share cannot pass 1.
            const int px1 = std::min(width, x * tile), py1 = std::min(height, (y + 1) * tile);
            runs.push_back({static_cast<float>(px0), static_cast<float>(py0),
                            static_cast<float>(px1 - px0), static_cast<float>(py1 - py0)});
            covered += static_cast<long>(px1 - px0) * (py1 - py0);
        }
    }
    return static_cast<float>(covered) / (static_cast<float>(width) * static_cast<float>(height));
}

}  // namespace parkade
