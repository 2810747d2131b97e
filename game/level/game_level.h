#pragma once
// The record of one level, on the level's root object: where the vehicle starts, how long the
// level lasts and how much damage the vehicle can take. The level controller reads it when the
// level starts; it has no behaviour of its own.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class GameLevel : public Component {
public:
    static constexpr std::string_view kTypeName = "GameLevel";

    Ref<SceneObject> StartPoint;      // its world position and rotation are given to the vehicle
    float levelTotalTime = 0;         // seconds; the countdown starts here
    int32_t levelClearEarning = 0;    // carried with the level; nothing reads it
    int32_t levelClearPassenger = 0;  // carried with the level; nothing reads it
    int32_t playerHealth = 0;         // damage points the vehicle can take
    // Vehicle numbers too big for this level's course (the bus's length in a tight bay); level
    // selection's tile for the level carries the same list and marks it, the demo leaves them out.
    std::vector<int32_t> tooBigFor;

    bool Fits(int32_t vehicleNo) const;

    static void Reflect(TypeBuilder<GameLevel>& t);
};

}  // namespace parkade
