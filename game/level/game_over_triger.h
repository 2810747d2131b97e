#pragma once
// Fails the level when it meets a collider tagged "GameOver" (water, drop-offs, off-limits
// ground). It usually rides on the vehicle, whose body touches the fail zones' trigger volumes.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class GameOverTriger : public Component {
public:
    static constexpr std::string_view kTypeName = "GameOverTriger";

    Ref<GameManager> gameManager;

    void TriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<GameOverTriger>& t);
};

}  // namespace parkade
