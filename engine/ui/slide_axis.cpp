/*
 * Translates between fractions along a slide direction and the two things they stand for: a
 * piece's anchors, and a pointer's place on the track. Both functions mirror reversed directions,
 * so callers need no special case.
 */
#include "engine/ui/slide_axis.h"

#include "engine/ui/rect_transform.h"

namespace parkade {

std::vector<EnumName> EnumNames(SlideDirection) {
    return {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
}

void SetAnchorsAlong(RectTransform& r, SlideDirection d, float lo, float hi) {
    if (IsReversed(d)) {
        // Mirroring swaps the ends: 0 to 0.3 from the right becomes 0.7 to 1, with lo still the
        // smaller.
        float a = 1 - hi, b = 1 - lo;
        lo = a;
        hi = b;
    }
    Vec2 mn = r.anchorMin(), mx = r.anchorMax();
    if (IsVertical(d)) {
        mn.y = lo;
        mx.y = hi;
    } else {
        mn.x = lo;
        mx.x = hi;
    }
    if (!(mn == r.anchorMin())) r.SetAnchorMin(mn);
    if (!(mx == r.anchorMax())) r.SetAnchorMax(mx);
}

bool FractionAlong(const RectTransform& track, SlideDirection d, Vec2 screen, float& out) {
    Vec2 local;
    if (!track.ScreenToLocal(screen, local)) return false;
    LocalRect rect = track.rect();
    // Local points are measured from the pivot, so min is subtracted: -100 with min -200 and
    // length 400 gives 0.25.
    float pos = IsVertical(d) ? local.y - rect.min.y : local.x - rect.min.x;
    float len = IsVertical(d) ? rect.size.y : rect.size.x;
    if (len <= 0) return false;
    out = pos / len;
    if (IsReversed(d)) out = 1 - out;
    return true;
}

}  // namespace parkade
