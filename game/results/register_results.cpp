/*
 * Enters the component types of the results screens in the global type registry with one call; a
 * new type needs its own line here to be registered along with them.
 */
#include "game/results/register_results.h"

#include "game/results/game_over.h"
#include "game/results/game_over_stars.h"
#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "game/results/level_result.h"
#include "game/results/sliding_number.h"
#include "game/results/stars_fx.h"
#include "game/results/text_effects.h"

namespace parkade {

void RegisterGameResultsComponents() {
    // Held by reference, so the types land in the shared registry and not in a copy.
    auto& r = TypeRegistry::Global();
    r.Add<TextEffects>();
    r.Add<SlidingNumber>();
    r.Add<StarsFX>();
    r.Add<LevelComplete>();
    r.Add<LevelFail>();
    r.Add<LevelResult>();
    r.Add<GameOver>();
    r.Add<GameOverStars>();
}

}  // namespace parkade
