#pragma once
// One leg of a demo route as a polyline, and where along it the car is. Progress is measured in
// the ground plane (x, z) and only moves forward: passing a point, even off to its side, moves
// on to the next segment, so a car that overshoots a waypoint steers for the rest of the leg
// instead of turning back for it.
#include <cstddef>
#include <vector>

#include "engine/math/vec.h"

namespace parkade {

class LegPath {
public:
    // The polyline from `start` through `points`; at least one point. Keeps its storage between
    // legs, so a new leg allocates nothing once the longest leg has been seen.
    void Reset(Vec3 start, const Vec3* points, size_t count);

    // Moves the progress to where `at` is now: onward over every segment it has passed.
    void Track(Vec3 at);
    // Starts over from the segment nearest `at` (in 3D, so decks above one another stay apart).
    void Replan(Vec3 at);

    // The point `distance` metres on from the current progress; past the end the path goes on
    // straight in the direction of its last segment, so a car pursuing it lines up with it.
    Vec3 LookAhead(float distance) const;
    // Metres along the path from the progress to the end; negative once the end is passed.
    float Remaining() const;
    // Direction of the last segment in the ground plane (unit length).
    Vec3 EndDirection() const;
    // Sideways distance of `at` from the current segment in the ground plane.
    float OffPath(Vec3 at) const;
    Vec3 End() const { return pts_.back(); }
    size_t segment() const { return seg_; }
    size_t pointCount() const { return pts_.size(); }
    Vec3 point(size_t i) const { return pts_[i]; }
    // Metres from point i to the end along the path.
    float LengthFrom(size_t i) const { return toEnd_[i]; }

private:
    float SegmentT(size_t s, Vec3 at) const;  // 0 at its start, 1 at its end, unclamped

    std::vector<Vec3> pts_;
    std::vector<float> toEnd_;  // metres from each point to the end
    size_t seg_ = 0;            // segment pts_[seg_] -> pts_[seg_ + 1]
    float t_ = 0;
};

}  // namespace parkade
