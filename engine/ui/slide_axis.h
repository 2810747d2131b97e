#pragma once
// The axis a slider or scrollbar moves along, and the two pieces of geometry they share:
// placing a fill or handle by its anchors along that axis, and reading where a pointer is
// along the track.
#include <cstdint>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/math/vec.h"

namespace parkade {

class RectTransform;

enum class SlideDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::vector<EnumName> EnumNames(SlideDirection);

inline bool IsVertical(SlideDirection d) {
    return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom;
}
inline bool IsReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

// Sets `r`'s anchors along the axis to the fractions [lo, hi] of the direction (0 = where the
// direction starts); the other axis keeps its anchors.
void SetAnchorsAlong(RectTransform& r, SlideDirection d, float lo, float hi);

// Where `screen` lies along `track` in the direction, 0 at its start and 1 at its end (not
// clamped). False when the track is scaled to nothing.
bool FractionAlong(const RectTransform& track, SlideDirection d, Vec2 screen, float& out);

}  // namespace parkade
