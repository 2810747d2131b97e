/*
 * Turns a score into a star count, then queues every sound and growth tween at once in ShowStars,
 * with staggered delays putting them in sequence.
 */
#include "game/results/game_over_stars.h"

#include "engine/tween/tween_service.h"
#include "game/state/sound_play.h"

namespace parkade {

namespace {
int StarsFor(int32_t score) {
    if (score >= 8) return 3;
    if (score >= 4 && score <= 6) return 2;
    if (score == 2) return 1;
    return 0;
}
}  // namespace

void GameOverStars::ShowStars(int32_t mValue) {
    const Ref<SceneObject> stars[] = {Star1, Star2, Star3};
    const int shown = StarsFor(mValue);
    // Each star's sound plays one step before that star starts to grow.
    for (int k = 0; k < shown; ++k) {
        // For three stars the sounds come at 0, 0.3 and 0.6 s and the growth starts at 0.3, 0.6
        // and 0.9 s.
        Schedule(k * animationSpeed, &GameOverStars::PlaySound);
        Tweens(*this)
            .ScaleTo(stars[k], Vec3{1, 1, 1}, animationSpeed)
            .SetDelay((k + 1) * animationSpeed);
    }
}

void GameOverStars::PlaySound() {
    // The namespace is spelled out because this method's own name hides the free function.
    parkade::PlaySound(StarSound);
}

void GameOverStars::Reflect(TypeBuilder<GameOverStars>& t) {
    t.field("Star1", &GameOverStars::Star1);
    t.field("Star2", &GameOverStars::Star2);
    t.field("Star3", &GameOverStars::Star3);
    t.field("StarSound", &GameOverStars::StarSound);
    t.method("ShowStars", &GameOverStars::ShowStars);
    t.method("PlaySound", &GameOverStars::PlaySound);
}

}  // namespace parkade
