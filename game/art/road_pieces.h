#pragma once
// Straight road pieces drawn wider or narrower than 8 m, and the pieces that join them.
#include <string>

#include "engine/assets/asset_data.h"

namespace parkade {

// An 8 m by 40 m road piece with its texture repeating `repeats` times along it, to be drawn
// scaled by `xScale` across. The kerbs with their edge lines and the centre line keep the width
// they have on an 8 m road; only the lanes between them widen or narrow.
MeshData BuildScaledRoadPiece(std::string name, int repeats, float xScale);

// Where a road narrows or widens, as at the foot of a ramp: `length` along local z, `fromWidth`
// wide at -z and `toWidth` at +z, drawn unscaled. Its kerbs, edge lines and centre line run
// straight from one width to the other; beside the narrower end lies the road's verge, out to
// the wider one's sides.
MeshData BuildRoadTaper(std::string name, float fromWidth, float toWidth, float length);

// Where a road `width` wide turns by `turnDegrees` (to the right if positive) without a curve:
// the two roads' ends meet on the mitre line through the origin, the road arriving half the turn
// to the left of local +z and leaving half of it to the right, drawn unscaled, each reaching back
// over the straight piece it continues. The texture runs on from each piece, one repeat every
// `arrivingRepeat` and `leavingRepeat` metres, a whole number of repeats at the joint.
MeshData BuildRoadMitre(std::string name, float width, float turnDegrees, float arrivingRepeat,
                        float leavingRepeat);

}  // namespace parkade
