#include "game/state/register_state.h"

#include "game/state/game_economy.h"
#include "game/state/save_notice.h"

namespace parkade {

void RegisterGameStateComponents() {
    TypeRegistry::Global().Add<GameEconomy>();
    TypeRegistry::Global().Add<SaveNotice>();
}

}  // namespace parkade
