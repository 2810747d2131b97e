#pragma once
// Animation clips: named, timed movements of a transform's local position and local rotation,
// written in scene files as records:
//
//   {"name": "Barrier Open", "duration": 1.2, "interpolation": "Smooth",
//    "tracks": [{"path": "Arm", "property": "Rotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.2, "value": [0, 0, 85]}]}]}
//
// A clip always starts from where its objects stand when it is played: the pose at time 0 is the
// current pose, so keys at time 0 only document the usual starting pose. Later keys are reached
// in order; rotations turn the short way between neighbouring keys (add a key for a half turn).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace parkade {

enum class AnimationInterpolation : uint8_t {
    Linear = 0,
    Smooth = 1,  // eases in and out of every key (smoothstep)
};
std::vector<EnumName> EnumNames(AnimationInterpolation);

enum class AnimatedProperty : uint8_t {
    Position = 0,  // local position, metres
    Rotation = 1,  // local rotation, Euler degrees as in transforms
};
std::vector<EnumName> EnumNames(AnimatedProperty);

struct AnimationKey {
    static constexpr std::string_view kTypeName = "AnimationKey";
    float time = 0;  // seconds from the clip's start
    Vec3 value{};
    static void Reflect(TypeBuilder<AnimationKey>& t);
};

struct AnimationTrack {
    static constexpr std::string_view kTypeName = "AnimationTrack";
    std::string path;  // "" is the player's own object; "Arm" or "Arm/Tip" a descendant
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // in ascending time
    static void Reflect(TypeBuilder<AnimationTrack>& t);
};

struct AnimationClip {
    static constexpr std::string_view kTypeName = "AnimationClip";
    std::string name;
    float duration = 1;  // seconds; past the last key the last pose holds until the end
    AnimationInterpolation interpolation = AnimationInterpolation::Smooth;
    std::vector<AnimationTrack> tracks;
    static void Reflect(TypeBuilder<AnimationClip>& t);
};

// The eased fraction of one key-to-key segment.
float AnimationEase(AnimationInterpolation interpolation, float u);

// Where a track stands `time` seconds into its clip, having started from `start`. A track whose
// keys all sit at time 0 jumps to its last key at once.
Vec3 SamplePosition(const AnimationTrack& track, AnimationInterpolation interpolation, Vec3 start,
                    float time);
Quat SampleRotation(const AnimationTrack& track, AnimationInterpolation interpolation, Quat start,
                    float time);

}  // namespace parkade
