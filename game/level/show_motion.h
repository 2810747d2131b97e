#pragma once
// A slow-motion zone: the vehicle's collider tagged "Car" entering it starts the slow motion of
// its TimeManager, on every entry.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/time_manager.h"

namespace parkade {

class ShowMotion : public Component {
public:
    static constexpr std::string_view kTypeName = "ShowMotion";

    Ref<TimeManager> timeManager;

    void TriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<ShowMotion>& t);
};

}  // namespace parkade
