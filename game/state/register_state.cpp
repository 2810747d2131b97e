#include "game/state/register_state.h"

#include "game/state/game_economy.h"

namespace parkade {

void RegisterGameStateComponents() {
    TypeRegistry::Global().Add<GameEconomy>();
}

}  // namespace parkade
