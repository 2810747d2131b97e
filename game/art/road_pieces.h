#pragma once
// Straight road pieces drawn wider or narrower than 8 m by their object's x scale.
#include <string>

#include "engine/assets/asset_data.h"

namespace parkade {

// An 8 m by 40 m road piece with its texture repeating `repeats` times along it, to be drawn
// scaled by `xScale` across. The kerbs with their edge lines and the centre line keep the width
// they have on an 8 m road; only the lanes between them widen or narrow.
MeshData BuildScaledRoadPiece(std::string name, int repeats, float xScale);

}  // namespace parkade
