#pragma once
// The screen area a set of rectangles touches, as a few whole-tile rectangles: the tiles of
// `tile` pixels that any input overlaps, merged into runs along each row of tiles. The
// interface layer is blended only there, not over the whole window.
#include <span>
#include <vector>

#include "engine/render_backend/render_types.h"

namespace parkade {

// Fills `runs` (inside the `width`×`height` screen, not overlapping, so each pixel is blended
// once) and returns the share of the screen they cover, 0 to 1. Empty rectangles touch nothing.
float CoveredTiles(std::span<const ScreenRect> rects, int width, int height, int tile,
                   std::vector<ScreenRect>& runs);

}  // namespace parkade
