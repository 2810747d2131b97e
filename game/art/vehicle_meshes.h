#pragma once
// The six vehicle bodies (without wheels), the forklift's moving fork, and the parked cars' and
// lorries' own bodies. Placement of the wheels and the fork: vehicle_layout.h.
#include "engine/assets/asset_data.h"

namespace parkade {

MeshData BuildCompactCar();
MeshData BuildSuv();
MeshData BuildPickup();
MeshData BuildSportsCar();
MeshData BuildBus();
MeshData BuildForklift();
MeshData BuildForkliftFork();
MeshData BuildParkedSaloon();
MeshData BuildParkedLorry();

}  // namespace parkade
