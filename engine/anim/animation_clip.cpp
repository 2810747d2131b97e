/*
 * Samples animation tracks: given a time and the pose an object started from, it finds the poses
 * on either side of that time and blends them. Both samplers take the same path: FindSegment picks
 * the neighbouring keys and the raw fraction, AnimationEase shapes the fraction, then Lerp or
 * Slerp mixes. Nothing is stored between calls. Keys must come in ascending time, which is not
 * checked here.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace parkade {

std::vector<EnumName> EnumNames(AnimationInterpolation) {
    return {{"Linear", 0}, {"Smooth", 1}};
}

std::vector<EnumName> EnumNames(AnimatedProperty) {
    return {{"Position", 0}, {"Rotation", 1}};
}

void AnimationKey::Reflect(TypeBuilder<AnimationKey>& t) {
    t.field("time", &AnimationKey::time);
    t.field("value", &AnimationKey::value);
}

void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& t) {
    t.field("path", &AnimationTrack::path);
    t.field("property", &AnimationTrack::property);
    t.field("keys", &AnimationTrack::keys);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.field("name", &AnimationClip::name);
    t.field("duration", &AnimationClip::duration);
    t.field("interpolation", &AnimationClip::interpolation);
    t.field("tracks", &AnimationClip::tracks);
}

float AnimationEase(AnimationInterpolation interpolation, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    // Smooth has zero slope at both ends: u = 0.25 gives 0.0625 * 2.5 = 0.156, while 0.5 stays
    // 0.5.
    if (interpolation == AnimationInterpolation::Smooth) return u * u * (3.0f - 2.0f * u);
    return u;
}

namespace {

// The segment of `keys` that `time` falls in, with the start pose standing in for every key at
// time 0 or before. `from` is -1 for the start pose; `to` is -1 past the last key.
struct Segment {
    int from = -1, to = -1;
    float u = 0;
};

// With keys at 0 and 1.2, time 0.3 gives from = -1, to = 1 and u = 0.25.
Segment FindSegment(const std::vector<AnimationKey>& keys, float time) {
    Segment s;
    float fromTime = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Skipped keys leave fromTime at 0, which keeps the divisor below above zero.
        if (keys[i].time <= 0) {
            continue;
        }
        // Strict, so a time exactly on a key passes it; of two keys at the same time, the later
        // one holds from there on.
        if (time < keys[i].time) {
            s.to = static_cast<int>(i);
            s.u = (time - fromTime) / (keys[i].time - fromTime);
            return s;
        }
        s.from = static_cast<int>(i);
        fromTime = keys[i].time;
    }
    // Past the last key, or every key at time 0: the last key holds.
    s.from = keys.empty() ? -1 : static_cast<int>(keys.size()) - 1;
    return s;
}

}  // namespace

Vec3 SamplePosition(const AnimationTrack& track, AnimationInterpolation interpolation, Vec3 start,
                    float time) {
    const Segment s = FindSegment(track.keys, time);
    const Vec3 a = s.from < 0 ? start : track.keys[static_cast<size_t>(s.from)].value;
    if (s.to < 0) return a;
    return Lerp(a, track.keys[static_cast<size_t>(s.to)].value, AnimationEase(interpolation, s.u));
}

Quat SampleRotation(const AnimationTrack& track, AnimationInterpolation interpolation, Quat start,
                    float time) {
    const Segment s = FindSegment(track.keys, time);
    const Quat a = s.from < 0 ? start : Quat::Euler(track.keys[static_cast<size_t>(s.from)].value);
    if (s.to < 0) return a;
    const Quat b = Quat::Euler(track.keys[static_cast<size_t>(s.to)].value);
    return Slerp(a, b, AnimationEase(interpolation, s.u));
}

}  // namespace parkade
