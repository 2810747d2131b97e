#include "game/level/game_level.h"

namespace parkade {

void GameLevel::Reflect(TypeBuilder<GameLevel>& t) {
    t.field("StartPoint", &GameLevel::StartPoint);
    t.field("levelTotalTime", &GameLevel::levelTotalTime);
    t.field("levelClearEarning", &GameLevel::levelClearEarning);
    t.field("levelClearPassenger", &GameLevel::levelClearPassenger);
    t.field("playerHealth", &GameLevel::playerHealth);
}

}  // namespace parkade
