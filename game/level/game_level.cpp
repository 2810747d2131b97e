/*
 * Decides whether a vehicle may play the level by searching tooBigFor, and registers the record's
 * fields. A number not in the list fits, so an empty list admits every vehicle.
 */
#include "game/level/game_level.h"

#include <algorithm>

namespace parkade {

bool GameLevel::Fits(int32_t vehicleNo) const {
    return std::find(tooBigFor.begin(), tooBigFor.end(), vehicleNo) == tooBigFor.end();
}

void GameLevel::Reflect(TypeBuilder<GameLevel>& t) {
    t.field("StartPoint", &GameLevel::StartPoint);
    t.field("levelTotalTime", &GameLevel::levelTotalTime);
    t.field("levelClearEarning", &GameLevel::levelClearEarning);
    t.field("levelClearPassenger", &GameLevel::levelClearPassenger);
    t.field("playerHealth", &GameLevel::playerHealth);
    t.field("tooBigFor", &GameLevel::tooBigFor);
}

}  // namespace parkade
