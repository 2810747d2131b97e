#pragma once
// Palette textures: 4 x 4 flat cells of 4 texels each, clamped. A mesh part built with
// PaletteCell(i) as its fixed uv takes cell i's colour (times its vertex colour), so a material
// can swap a whole set of part colours at once (green trees for snowy ones).
#include <array>

#include "engine/math/vec.h"

namespace parkade {

inline constexpr int kPaletteCells = 16;

constexpr Vec2 PaletteCell(int i) {
    return {(static_cast<float>(i % 4) * 4 + 2) / 16, (static_cast<float>(i / 4) * 4 + 2) / 16};
}

// The cells the scenery uses. Cell 0 is white in every palette: parts coloured by their vertex
// colour alone.
namespace palette {
inline constexpr int kPlain = 0;
inline constexpr int kTreeTier = 1;   // three tiers, 1..3, bottom first
inline constexpr int kTreeCap = 5;    // the top half of each tier, 5..7
inline constexpr int kPitchedRoof = 9;
inline constexpr int kFlatRoof = 10;
}  // namespace palette

}  // namespace parkade
