#pragma once
// Keeps its object at the position of the vehicle in play (after every frame's updates); its
// rotation is left alone.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class MoveWithPlayer : public Component {
public:
    static constexpr std::string_view kTypeName = "MoveWithPlayer";

    Ref<GameManager> gameManager;

    void AfterFrame() override;

    static void Reflect(TypeBuilder<MoveWithPlayer>& t);
};

}  // namespace parkade
