/*
 * Plays the window's sounds, then works out the payout, adds it to the balance and starts the
 * label counts; without its sources it stops after the sounds.
 */
#include "game/results/level_complete.h"

#include "game/state/wrap32.h"

#include "engine/core/runtime.h"
#include "game/state/sound_play.h"

namespace parkade {

void LevelComplete::FirstFrame() {
    PlaySound(levelCompleteSound);
    PlaySound(coinCounterSound);
    if (!HasSources()) return;
    time = TimeUsed();
    earning = gameEconomy->TempEarning;  // already holds the controller's 100 for completing
    coins = gameEconomy->TempPoints;
    const int32_t r = runtime().random().Range(1, 3);  // 1 or 2
    // A time of 40 with r = 2 and earnings of 100 pays 80 + 100 = 180.
    bonus = WrapMul32(time, r);
    total = WrapAdd32(bonus, earning);
    gameEconomy->AddEarning(total);
    StartCounts();
}

void LevelComplete::Reflect(TypeBuilder<LevelComplete>& t) {
    ReflectWindow(t, "levelCompleteSound", &LevelComplete::levelCompleteSound);
}

}  // namespace parkade
