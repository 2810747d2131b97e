#pragma once
// Fails the level as soon as the vehicle is below height 0 (it fell off the level).
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class Vehicle : public Component {
public:
    static constexpr std::string_view kTypeName = "Vehicle";

    Ref<GameManager> gameManager;

    void Frame() override;

    static void Reflect(TypeBuilder<Vehicle>& t);
};

}  // namespace parkade
