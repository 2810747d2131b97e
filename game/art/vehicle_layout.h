#pragma once
// Where the separate parts of each generated vehicle go. Bodies are built around their chassis
// centre (the middle of the body's bounds), without wheels; the game places one "wheel" mesh per
// corner, scaled uniformly by WheelScale(), at the positions given here. Everything is in metres
// relative to the body mesh's origin, +y up, +z forward.
#include <span>
#include <string_view>

#include "engine/math/vec.h"

namespace parkade {

// The "wheel" mesh: tyre and rim turned around the x axis, centred on its hub.
inline constexpr float kWheelMeshRadius = 0.5f;
inline constexpr float kWheelMeshWidth = 0.35f;

// Paint textures ("paint_1".."paint_6") keep a white patch in their top-left corner. Painted
// vertices of a body map into [kPaintUvMin, kPaintUvMax] (the body's extent, no repeat); glass,
// trim and lamps sample kUnpaintedUv, so a body drawn with a white material and a paint texture
// keeps their colours.
inline constexpr float kPaintUvMin = 0.3f;
inline constexpr float kPaintUvMax = 0.95f;
inline constexpr float kUnpaintedUv = 0.09f;
inline constexpr int kUnpaintedPatch = 24;  // texels square, in the 128 x 128 paint textures

struct VehicleLayout {
    std::string_view body;  // mesh name of the body
    Vec3 size;              // the body mesh's bounds, centred on the origin
    float frontWheelRadius;
    float rearWheelRadius;
    float trackHalfWidth;  // |x| of the wheel centres
    float frontAxleZ;
    float rearAxleZ;
    float groundToOrigin;  // height of the origin above flat ground with the wheels resting on it
    // Moving parts: the forklift's fork mesh, placed at forkBase when lowered and raised along +y
    // by up to forkLift. Empty name for vehicles without one.
    std::string_view fork{};
    Vec3 forkBase{};
    float forkLift = 0;

    constexpr float FrontAxleY() const { return frontWheelRadius - groundToOrigin; }
    constexpr float RearAxleY() const { return rearWheelRadius - groundToOrigin; }
    constexpr float FrontWheelScale() const { return frontWheelRadius / kWheelMeshRadius; }
    constexpr float RearWheelScale() const { return rearWheelRadius / kWheelMeshRadius; }
    // Wheel centres: 0 front left (+x), 1 front right, 2 rear left, 3 rear right.
    constexpr Vec3 WheelCenter(int i) const {
        float x = (i % 2 == 0) ? trackHalfWidth : -trackHalfWidth;
        return i < 2 ? Vec3{x, FrontAxleY(), frontAxleZ} : Vec3{x, RearAxleY(), rearAxleZ};
    }
};

// One entry per vehicle of the catalogue, in catalogue order (vehicle 1 first).
std::span<const VehicleLayout> VehicleLayouts();
// nullptr when no vehicle has that body mesh.
const VehicleLayout* FindVehicleLayout(std::string_view bodyMesh);

}  // namespace parkade
