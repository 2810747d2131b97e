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
// The joint where an 8 m wide road turns by `turnDegrees` (positive to the right): the two roads'
// ends continued to the line halfway between them, so edges, kerbs and markings meet in a mitre.
// Drawn by a bend piece that sits on the joint turned half the bend, scaled to 0.2 along its
// length (an 8 m square of road collider), so the mesh undoes that scale. The texture repeats
// every 8 m along the arriving road and every `leavingRepeat` metres along the leaving one, as on
// the straight pieces they continue (a 40 m piece drawn shorter squeezes its repeat).
MeshData BuildRoadBend(std::string name, float turnDegrees, float leavingRepeat = 8);
// Tyre and rim turned around the x axis, centred on the hub: radius kWheelMeshRadius, width
// kWheelMeshWidth (vehicle_layout.h).
MeshData BuildWheel();

}  // namespace parkade
