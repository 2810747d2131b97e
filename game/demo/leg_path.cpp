/*
 * Measures a car's progress along one leg, on the ground plane. Reset builds the polyline and the
 * distances to its end; Track then moves the current segment forward only, while Replan searches
 * the whole leg and may go back. Remaining, LookAhead and OffPath read the place those calls left,
 * so Track has to run first in each step.
 */
#include "game/demo/leg_path.h"

#include <algorithm>
#include <limits>

namespace parkade {
namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

float FlatLength(Vec3 v) {
    return Flat(v).Length();
}

}  // namespace

void LegPath::Reset(Vec3 start, const Vec3* points, size_t count) {
    pts_.clear();
    pts_.push_back(start);
    // A point on top of the previous one gives no direction; it adds nothing to the path.
    for (size_t i = 0; i < count; ++i)
        if (FlatLength(points[i] - pts_.back()) > 1e-3f) pts_.push_back(points[i]);
    // At least two points are kept, so that segment `seg_` has an end to read.
    if (pts_.size() == 1) pts_.push_back(count > 0 ? points[count - 1] : start);
    toEnd_.assign(pts_.size(), 0);
    // Summed from the back: segments of 3 m and 4 m give 7, 4, 0.
    for (size_t i = pts_.size() - 1; i-- > 0;)
        toEnd_[i] = toEnd_[i + 1] + FlatLength(pts_[i + 1] - pts_[i]);
    seg_ = 0;
    t_ = 0;
}

float LegPath::SegmentT(size_t s, Vec3 at) const {
    Vec3 d = Flat(pts_[s + 1] - pts_[s]);
    float len2 = d.LengthSquared();
    // A segment without length counts as passed, which also avoids dividing by zero.
    if (len2 < 1e-8f) return 1;
    return Dot(Flat(at - pts_[s]), d) / len2;
}

void LegPath::Track(Vec3 at) {
    t_ = SegmentT(seg_, at);
    // The last segment is never left, so `t_` can exceed 1 there and Remaining turns negative past
    // the end.
    while (t_ >= 1 && seg_ + 2 < pts_.size()) {
        ++seg_;
        t_ = SegmentT(seg_, at);
    }
}

void LegPath::Replan(Vec3 at) {
    float best = std::numeric_limits<float>::max();
    size_t bestSeg = 0;
    for (size_t s = 0; s + 1 < pts_.size(); ++s) {
        float t = std::clamp(SegmentT(s, at), 0.0f, 1.0f);
        float d = (Lerp(pts_[s], pts_[s + 1], t) - at).LengthSquared();
        // Later segments win ties: a car standing on a corner goes on round it.
        if (d <= best) {
            best = d;
            bestSeg = s;
        }
    }
    seg_ = bestSeg;
    Track(at);
}

Vec3 LegPath::LookAhead(float distance) const {
    size_t s = seg_;
    Vec3 a = pts_[s], b = pts_[s + 1];
    float segLen = FlatLength(b - a);
    float along = std::max(t_, 0.0f) * segLen + distance;
    while (along > segLen && s + 2 < pts_.size()) {
        along -= segLen;
        ++s;
        a = pts_[s];
        b = pts_[s + 1];
        segLen = FlatLength(b - a);
    }
    if (segLen < 1e-4f) return b;
    // On the last segment this may run beyond the end, keeping the steering target ahead of a car
    // that is about to arrive.
    return a + (b - a) * (along / segLen);
}

float LegPath::Remaining() const {
    float segLen = FlatLength(pts_[seg_ + 1] - pts_[seg_]);
    return toEnd_[seg_] - t_ * segLen;
}

Vec3 LegPath::EndDirection() const {
    return Flat(pts_.back() - pts_[pts_.size() - 2]).Normalized();
}

float LegPath::OffPath(Vec3 at) const {
    Vec3 a = pts_[seg_], b = pts_[seg_ + 1];
    Vec3 d = Flat(b - a).Normalized();
    Vec3 r = Flat(at - a);
    return (r - d * Dot(r, d)).Length();
}

}  // namespace parkade
