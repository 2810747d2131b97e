#pragma once
// Level props, scenery and pick-ups. Origin at the centre of the base (y = 0 on the ground),
// +z forward, metres; colours are in the vertices.
#include "engine/assets/asset_data.h"

namespace parkade {

// Course furniture (course_props.cpp).
MeshData BuildTrafficCone();  // 0.75 m tall
MeshData BuildBarrierPost();  // 1.1 m cabinet; the arm's pivot sits at kBarrierPivot
MeshData BuildBarrierArm();   // origin at its pivot, striped bar running 4 m along +x
MeshData BuildLampPost();     // 5 m pole, lamp head reaching out along +z
MeshData BuildFinishArch();   // 8 m wide gate, 4.6 m tall, banner across the top
MeshData BuildBoostArrow();   // flat chevron pad, 2 m x 3 m, pointing +z
MeshData BuildArrowMarker();  // floating arrow pointing down, its tip at the origin
// A parking bay drawn as four flat strips: the outer edge of the lines spans width x length.
MeshData BuildBayOutline(std::string name, float width, float length, float lineWidth);

inline constexpr Vec3 kBarrierPivot{0, 1.0f, 0};

// Pick-ups (pickup_meshes.cpp).
MeshData BuildCoin();  // upright disc facing +z, radius 0.4, centred at y = 0.5
MeshData BuildFuelCan();
MeshData BuildRepairKit();  // a tool box with a cross on its sides

// Scenery (scenery_meshes.cpp).
MeshData BuildBuildingSmall();  // 6 x 6 x 6 m
MeshData BuildBuildingTall();   // 8 x 8 x 20 m
MeshData BuildBuildingWide();   // 14 x 8 x 7 m
MeshData BuildTree();           // pine, about 4.6 m
MeshData BuildWater();          // 10 m square tile of gently faceted water at y ~ 0

}  // namespace parkade
