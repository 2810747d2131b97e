#pragma once
// The parking progress bar: while its object is on, fills one percent every 0.03 s of game time;
// past 100 it raises the level controller's LevelComplete and switches itself off. Switching it
// off at any point empties it.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"
#include "game/ui/bar.h"

namespace parkade {

class ProgressBar : public Component {
public:
    static constexpr std::string_view kTypeName = "ProgressBar";

    Ref<GameManager> gameManager;
    Ref<Bar> bar;

    void Enabled() override;
    void Disabled() override;

    void CarParked();
    Sequence progressFunction();

    static void Reflect(TypeBuilder<ProgressBar>& t);

private:
    float barValue = 0;  // percent
};

}  // namespace parkade
