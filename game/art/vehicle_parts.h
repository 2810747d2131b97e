#pragma once
// Pieces that every generated vehicle body is made of: a lower body with wheel arches, a cabin
// with glass, lamps and bumpers. Paint areas are white so that the material's colour or paint
// texture tints them; glass, trim and lamps carry their own colours.
#include "game/art/block_parts.h"
#include "game/art/vehicle_shapes.h"

namespace parkade::vehicle {

inline constexpr Color kPaint = Color::White();
inline constexpr Color kGlass = Rgb(44, 58, 78);
inline constexpr Color kTrim = Rgb(52, 54, 60);
inline constexpr Color kWell = Rgb(22, 22, 26);
inline constexpr Color kHeadlamp = Rgb(255, 248, 214);
inline constexpr Color kTaillamp = Rgb(214, 36, 36);
inline constexpr Color kIndicator = Rgb(255, 160, 30);
inline constexpr Color kChrome = Rgb(196, 200, 208);

// The painted lower body from the bumpers' inner faces up to the belt line, cut away above each
// axle so the wheels show, with a dark inner wall behind each wheel. `nose` and `tail` pull the top
// edge of the front and back in (a sloped bonnet edge or boot). Returns the two end blocks, where
// the lamps go.
struct LowerBody {
    float y0, y1;  // bottom and belt line
    float halfX;   // half width
    float zBack, zFront;
    float nose = 0.1f, tail = 0.06f;
};
struct BodyEnds {
    Block back, front;
};
BodyEnds AddLowerBody(MeshBuilder& b, const VehicleShape& s, const LowerBody& body);

// Bumpers across the full width at both ends, from the body's bottom up to `height`.
void AddBumpers(MeshBuilder& b, const VehicleShape& s, float height, float depth);

// Head lamps on a front face, tail lamps on a back face, at height fraction v.
void AddHeadlamps(MeshBuilder& b, const Face& front, float v, float halfWidthFraction);
void AddTaillamps(MeshBuilder& b, const Face& back, float v, float halfWidthFraction);

// Glass on the four sides of a cabin block: windscreen, rear window, and `sideWindows` panes on
// each side separated by pillars.
void AddCabinGlass(MeshBuilder& b, const Block& cabin, int sideWindows);

}  // namespace parkade::vehicle
