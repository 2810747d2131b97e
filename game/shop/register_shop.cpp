/*
 * Registers the seven shop component types in the global type registry; a new shop component needs
 * its own line here.
 */
#include "game/shop/register_shop.h"

#include "game/shop/showroom_view.h"
#include "game/shop/shown_vehicle_actions.h"
#include "game/shop/store_manager.h"
#include "game/shop/vehicle_detail.h"
#include "game/shop/vehicle_selection.h"
#include "game/shop/vehicle_unlock.h"
#include "game/shop/vehicle_upgrade.h"

namespace parkade {

void RegisterShopComponents() {
    TypeRegistry& types = TypeRegistry::Global();
    // Each type is added by its class alone, and each of these classes carries its own kTypeName
    // and Reflect.
    types.Add<VehicleDetail>();
    types.Add<VehicleSelection>();
    types.Add<VehicleUnlock>();
    types.Add<VehicleUpgrade>();
    types.Add<StoreManager>();
    types.Add<ShownVehicleActions>();
    types.Add<ShowroomView>();
}

}  // namespace parkade
