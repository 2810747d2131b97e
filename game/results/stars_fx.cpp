#include "game/results/stars_fx.h"

#include "engine/core/runtime.h"

namespace parkade {

void StarsFX::Frame() {
    if (isEnd) return;
    currentDelay -= runtime().time().deltaTime;
    if (currentDelay > 0) return;
    if (currentStar == Stars) {
        isEnd = true;
        currentStar = 0;
        currentDelay = delay;
        return;
    }
    currentDelay = delay;
    SetStarActive(static_cast<size_t>(currentStar), true);
    ++currentStar;
}

void StarsFX::Reset() {
    // Always the first three: the star layouts of the game have three.
    for (size_t i = 0; i < 3; ++i) SetStarActive(i, false);
    currentStar = 0;
    isEnd = false;
    currentDelay = delay;
}

void StarsFX::SetStarActive(size_t index, bool on) {
    // A scene with fewer stars than it asks for reveals what it has.
    if (index < starFX.size() && starFX[index]) starFX[index]->SetActive(on);
}

void StarsFX::Reflect(TypeBuilder<StarsFX>& t) {
    t.field("starFX", &StarsFX::starFX);
    t.field("Stars", &StarsFX::Stars);
    t.field("currentStar", &StarsFX::currentStar);
    t.field("delay", &StarsFX::delay);
    t.field("currentDelay", &StarsFX::currentDelay);
    t.field("isEnd", &StarsFX::isEnd);
    t.method("Reset", &StarsFX::Reset);
}

}  // namespace parkade
