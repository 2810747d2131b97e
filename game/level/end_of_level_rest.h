#pragma once
// The view behind a level's result window (the orbiting camera, spinning markers) comes to rest
// when the player has done nothing for a while after the level ended: the scene's clock stops,
// so no frame changes and the window loop draws none. The next key, click or button starts the
// clock again.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class EndOfLevelRest : public Component {
public:
    static constexpr std::string_view kTypeName = "EndOfLevelRest";

    Ref<GameManager> gameManager;
    float restAfterSeconds = 10;

    void Frame() override;
    void Destroyed() override;
    bool resting() const { return resting_; }

    static void Reflect(TypeBuilder<EndOfLevelRest>& t);

private:
    void Rest(bool on);
    float idle_ = 0;  // real seconds since the level ended or the player last did anything
    bool resting_ = false;
    float scaleBefore_ = 1;
};

}  // namespace parkade
