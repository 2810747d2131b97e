/*
 * Registers the economy, the vehicle record, its catalogue and the save notice with the one global
 * type registry, each by its own class.
 */
#include "game/state/register_state.h"

#include "game/state/game_economy.h"
#include "game/state/save_load_vehicles_data.h"
#include "game/state/vehicle_data.h"
#include "game/state/save_notice.h"

namespace parkade {

void RegisterGameStateComponents() {
    TypeRegistry::Global().Add<GameEconomy>();
    TypeRegistry::Global().Add<VehicleData>();
    TypeRegistry::Global().Add<SaveLoadVehiclesData>();
    TypeRegistry::Global().Add<SaveNotice>();
}

}  // namespace parkade
