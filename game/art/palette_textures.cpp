/*
 * Paints the 4 x 4 colour tables for trees and houses. Both start from an all-white table,
 * overwrite the cells they use and hand it to one shared painter.
 */
#include <array>

#include "engine/assets/canvas.h"
#include "game/art/palette_cells.h"
#include "game/art/texture_art.h"

namespace parkade::textures {
namespace {

ImageData Palette(const char* name, const std::array<Color, kPaletteCells>& cells) {
    PaintCanvas c(16, 16);
    c.Shade([&](float x, float y) {
        // Integer division drops the position within a cell: texel (9, 5) gives 5 / 4 * 4 + 9 / 4
        // = 6, the cell that PaletteCell(6) points into.
        return cells[static_cast<size_t>(static_cast<int>(y) / 4 * 4 + static_cast<int>(x) / 4)];
    });
    return c.ToImage(name, false);
}

constexpr Color kSnowCover = Rgb(236, 241, 248);

std::array<Color, kPaletteCells> Plain() {
    std::array<Color, kPaletteCells> cells;
    cells.fill(Color::White());
    return cells;
}

}  // namespace

ImageData TreePalette(Environment e) {
    const Color greens[] = {Rgb(44, 132, 70), Rgb(54, 150, 78), Rgb(66, 168, 88)};
    auto cells = Plain();
    for (int i = 0; i < 3; ++i) {
        const bool snow = e == Environment::Snow;
        // Under snow the needles that show are darker.
        cells[palette::kTreeTier + i] = snow ? Scaled(greens[i], 0.8f) : greens[i];
        // Without snow the cap takes its tier's own green, so both halves match.
        cells[palette::kTreeCap + i] = snow ? kSnowCover : greens[i];
    }
    // Night gets the nature name too, since its cells are the same.
    return Palette(e == Environment::Snow ? "tree_snow" : "tree_nature", cells);
}

ImageData HousePalette(Environment e) {
    auto cells = Plain();
    const bool snow = e == Environment::Snow;
    cells[palette::kPitchedRoof] = snow ? kSnowCover : Rgb(188, 72, 52);
    cells[palette::kFlatRoof] = snow ? kSnowCover : Rgb(96, 98, 104);
    return Palette(snow ? "house_snow" : "house_nature", cells);
}

}  // namespace parkade::textures
