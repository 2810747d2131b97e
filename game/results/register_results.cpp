#include "game/results/register_results.h"

#include "game/results/stars_fx.h"

namespace parkade {

void RegisterGameResultsComponents() {
    auto& r = TypeRegistry::Global();
    r.Add<StarsFX>();
}

}  // namespace parkade
