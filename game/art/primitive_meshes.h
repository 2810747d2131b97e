#pragma once
// Unit primitives with their origin at the centre of their base (y = 0), for level geometry that a
// scene scales: a 1 m box, cylinder, cone and ramp, a 1 m plane, tiled road and ground pieces, and
// the wheel every vehicle uses.
#include "engine/assets/asset_data.h"

namespace parkade {

MeshData BuildBox();       // x, z in [-0.5, 0.5], y in [0, 1]
MeshData BuildCylinder();  // radius 0.5, height 1
MeshData BuildCone();      // radius 0.5, height 1
MeshData BuildRamp();      // 1 m wedge rising from y = 0 at z = -0.5 to y = 1 at z = +0.5
MeshData BuildPlane();     // 1 m square facing up, uv 0..1 (u along +x, v along +z)
// A plane of `width` x `length` metres whose texture repeats every `metresPerRepeat` along z
// and spans the whole width once along x (a road), or repeats both ways when `tileAcross`.
MeshData BuildTiledPlane(std::string name, float width, float length, float metresPerRepeat,
                         bool tileAcross);
// A `size` metre square of ground, its texture repeating every `metresPerRepeat`, split into
// cells whose corners are lighter or darker by broad noise: the large-scale variation that hides
// the texture's repeat, for nothing per pixel.
MeshData BuildGround(float size, float metresPerRepeat);
// Tyre and rim turned around the x axis, centred on the hub: radius kWheelMeshRadius, width
// kWheelMeshWidth (vehicle_layout.h).
MeshData BuildWheel();

}  // namespace parkade
