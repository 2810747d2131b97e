/*
 * Plays the failure sounds, then records the time used and starts the label counts with every
 * amount at 0.
 */
#include "game/results/level_fail.h"

#include "game/state/sound_play.h"

namespace parkade {

void LevelFail::FirstFrame() {
    PlaySound(levelFailedSound);
    PlaySound(coinCounterSound);
    // The sounds above play even when a source is missing; the results then keep their initial 0.
    if (!HasSources()) return;
    bonus = 0;
    total = earning;  // earning stays 0: nothing is paid
    time = TimeUsed();
    gameEconomy->AddEarning(earning);
    StartCounts();
}

void LevelFail::Reflect(TypeBuilder<LevelFail>& t) {
    ReflectWindow(t, "levelFailedSound", &LevelFail::levelFailedSound);
}

}  // namespace parkade
