/*
 * Does the work that both result windows share: checking the scene's references, working out the
 * seconds used and starting the label counts. TimeUsed reads gameManager unchecked, so HasSources
 * must have returned true first, and StartCounts reads the result fields, so they must be filled
 * before it runs.
 */
#include "game/results/result_window.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "game/results/text_effects.h"
#include "game/state/wrap32.h"

namespace parkade {

namespace {
int32_t Truncate(float seconds) {
    // The negated test also catches NaN, which fails every ordered comparison. The bound is the
    // largest float below 2^31, so the cast stays in range.
    if (!(std::fabs(seconds) < 2147483520.0f)) return 0;  // NaN or out of range
    return static_cast<int32_t>(seconds);
}

void CountTo(const Ref<Text>& label, int32_t value) {
    Text* text = label.get();
    if (!text) return;
    text->object().AddComponent<TextEffects>().ShowNumberCount(static_cast<float>(value));
}
}  // namespace

bool ResultWindow::HasSources() const {
    if (gameManager && gameEconomy) return true;
    runtime().log().Write(std::string(TypeName()) + " on \"" + object().name() +
                          "\" has no gameManager or gameEconomy set; nothing is paid");
    return false;
}

int32_t ResultWindow::TimeUsed() const {
    // With a limit of 90 and 30.5 left this gives 90 - 30 = 60, where truncating the difference
    // would give 59.
    return Clamp32(int64_t{Truncate(gameManager->levelClearTime)} -
                   Truncate(gameManager->totalTime));
}

void ResultWindow::StartCounts() const {
    // 125 seconds count to 2 here and to 5 on the next label.
    CountTo(TimeMinText, time / 60);
    CountTo(TimeSecText, time % 60);
    CountTo(EarningText, earning);
    CountTo(BonusText, bonus);
    CountTo(TotalText, total);
}

}  // namespace parkade
