#pragma once
// Where roads meet: the pieces drawn over the ends of straight road pieces so that kerbs, edge
// lines and centre lines run on from one road into the other. All take the road texture: u runs
// across an 8 m road (0 and 1 at its two sides, the texture the same both ways), v along it, one
// repeat every 8 m. Drawn only: the straight pieces beneath carry the car.
#include <string>

#include "engine/assets/asset_data.h"

namespace parkade {

// How deep a mouth reaches into the road it opens: past the kerb, snow bank and edge line.
inline constexpr float kRoadMouthDepth = 1.25f;
// The radius of the kerb where a side road's edge turns into the road it meets.
inline constexpr float kMouthKerbRadius = 2.0f;

// Where a side road ends against a road's side: a strip `length` along the road (local z) and
// `depth` across, the road's edge at local x = -depth / 2 and the side road beyond it on local
// -x. The side road's lanes run on over the road's kerb and edge line across the mouth (and
// over the side road's end, where it reaches further in; a 16 m mouth takes two 8 m roads side
// by side), and at both ends (or only at -z, where the road ends at +z in an L) the side
// road's kerbs curve round into the road's.
MeshData BuildRoadMouth(std::string name, float length, bool kerbAtPlusZ = true,
                        float depth = kRoadMouthDepth);

// An L corner: one road arrives along local -z in x in [r, r + 8] and turns to leave along local
// -x in z in [r, r + 8], `r` the inner kerb's radius, the origin the centre of the turn. The
// road's cross-section is swept round the quarter circle (so its edge lines and centre line
// curve); the outer corner of the square beyond it is the road's outer verge. The texture runs
// from `vStart` at the arriving road to vStart + `vSpan` at the leaving one, measured along the
// centre line. Where the arriving road runs on `pastCorner` metres beyond the leaving road's
// far side, that stub of it is covered by verge too.
MeshData BuildRoadTurn(std::string name, float innerRadius, float vStart, float vSpan,
                       float pastCorner = 0);

// One end of a turn whose road narrows or widens as it turns: its inner edge `radius` from the
// centre of the turn, the road `width` wide.
struct TurnEnd {
    float radius, width;
};

// As BuildRoadTurn with no stub, the road easing from `arriving` (along local -z) to `leaving`
// (along local -x), its kerbs and lines at their metres; inside the narrower end's inner edge
// and past its outer one lies the verge, out to the square of the wider end, or, with
// `fitEachRoad`, to the rectangle of each road's outer edge. Drawn from `from` metres out
// (from the nearer inner edge where negative), so that what lies at the inner corner shows.
// Where the leaving road runs on `leavingRunsOn` metres past the arriving road's outer edge,
// that stub of it is covered by verge.
MeshData BuildRoadTurnBetween(std::string name, TurnEnd arriving, TurnEnd leaving, float vStart,
                              float vSpan, float from = -1, bool fitEachRoad = false,
                              float leavingRunsOn = 0);

// The outer half of a turn from an 8 m road into one side of a wider road (the inner corner
// opens into the rest of it): as BuildRoadTurn with no inner kerb, drawn from `from` metres out.
MeshData BuildRoadTurnOuter(std::string name, float from, float vStart, float vSpan);

// The kerb, snow bank and edge line round a paved yard `width` (x) by `depth` (z) metres,
// centred on the origin, its corners mitred; the yard itself is one paved area beneath it.
MeshData BuildYardEdge(std::string name, float width, float depth);

}  // namespace parkade
