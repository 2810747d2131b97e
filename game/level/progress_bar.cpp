#include "game/level/progress_bar.h"

namespace parkade {

void ProgressBar::Enabled() {
    StartSequence(progressFunction());
}

void ProgressBar::Disabled() {
    // Switching the object off stops the fill already; a disabled component must stop too.
    StopAllSequences();
    barValue = 0;
    if (bar) bar->setValue(0);
}

// Shows 1, 2, ... 101 percent and raises the flag on the step after 101: 101 waits.
Sequence ProgressBar::progressFunction() {
    while (true) {
        if (barValue > 100) {
            CarParked();
            co_return;
        }
        barValue += 1;
        if (bar) bar->setValue(barValue);
        co_await WaitSeconds{0.03};
    }
}

void ProgressBar::CarParked() {
    if (gameManager) gameManager->LevelComplete = true;
    object().SetActive(false);
}

void ProgressBar::Reflect(TypeBuilder<ProgressBar>& t) {
    t.field("gameManager", &ProgressBar::gameManager);
    t.field("bar", &ProgressBar::bar);
    t.method("CarParked", &ProgressBar::CarParked);
}

}  // namespace parkade
