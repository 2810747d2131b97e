#pragma once
// The game's own icon, a white P on a parking-sign blue rounded square: the window icon and the
// desktop's icons at every size are drawn from it.
#include "engine/assets/asset_data.h"

namespace parkade {

// Smallest and largest sizes drawn; `size` outside them is clamped.
inline constexpr int kAppIconMinSize = 16, kAppIconMaxSize = 1024;

// A square `size`-pixel picture with straight alpha, transparent outside the rounded square.
ImageData DrawAppIcon(int size);

}  // namespace parkade
