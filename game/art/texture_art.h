#pragma once
// The generated textures, each a repeating power-of-two RGBA image; the bay marking and the
// paints, laid once over a bay or a vehicle body, clamp instead. Roads run along v: u spans the
// road's width once, v repeats along its length. Skies are latitude-longitude maps: u is the
// compass direction (wrapping), the top row looks straight up, the middle row at the horizon, the
// bottom row straight down.
#include "engine/assets/asset_data.h"

namespace parkade::textures {

enum class Environment { Nature, Snow, Night };

ImageData Road(Environment e);
// The same asphalt with no markings, repeating both ways: a paved yard.
ImageData Paving(Environment e);
ImageData Ground(Environment e);
// Scales every texel so that the brightness averaged over a metre and a half around it (of a
// texture spanning 8 m) is the image's mean: broader shading comes from the scene (the ground's
// vertex colours), and a repeating texture seen from afar, mip-mapped down, shows no pattern.
ImageData EvenedOut(ImageData image);
ImageData Sky(Environment e);
ImageData BayMarking();
// Ripples for water: pale by day, dark under a snow or night sky.
ImageData Water(Environment e);
// The soft shadow laid under a vehicle (white, alpha only: its material darkens it).
ImageData ContactShadow();
// Palettes for the trees' and houses' parts (palette_cells.h): green trees and red roofs, or
// snow on them (Snow; Night uses the Nature ones).
ImageData TreePalette(Environment e);
ImageData HousePalette(Environment e);
// Paint for vehicle number 1..6 (how bodies map it: vehicle_layout.h).
ImageData Paint(int vehicle);
// Paint for the parked cars and lorries, 1..3.
ImageData ParkedPaint(int n);

}  // namespace parkade::textures
