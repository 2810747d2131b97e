#pragma once
// The six vehicle bodies (without wheels) and the forklift's moving fork. Placement of the wheels
// and the fork: vehicle_layout.h.
#include "engine/assets/asset_data.h"

namespace parkade {

MeshData BuildCompactCar();
MeshData BuildSuv();
MeshData BuildPickup();
MeshData BuildSportsCar();
MeshData BuildBus();
MeshData BuildForklift();
MeshData BuildForkliftFork();

}  // namespace parkade
