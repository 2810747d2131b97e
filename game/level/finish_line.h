#pragma once
// A finish line: the vehicle's collider tagged "Player" crossing it switches off that collider's
// parent and completes the level (the level controller ends it at its next step).
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class FinishLine : public Component {
public:
    static constexpr std::string_view kTypeName = "FinishLine";

    Ref<GameManager> gameManager;

    void TriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<FinishLine>& t);
};

}  // namespace parkade
