/*
 * Forwards the shop's two buttons to the unlock and upgrade scripts, with the vehicle read from
 * the selection at the moment of the press. A press does nothing while either reference it needs
 * is unset.
 */
#include "game/shop/shown_vehicle_actions.h"

namespace parkade {

void ShownVehicleActions::Unlock() {
    if (vehicleSelection && vehicleUnlock) vehicleUnlock->UnlockVehicle(vehicleSelection->Vehicle);
}

void ShownVehicleActions::Upgrade() {
    if (vehicleSelection && vehicleUpgrade)
        vehicleUpgrade->UpgradeVehicle(vehicleSelection->Vehicle);
}

void ShownVehicleActions::Reflect(TypeBuilder<ShownVehicleActions>& t) {
    t.field("vehicleSelection", &ShownVehicleActions::vehicleSelection);
    t.field("vehicleUnlock", &ShownVehicleActions::vehicleUnlock);
    t.field("vehicleUpgrade", &ShownVehicleActions::vehicleUpgrade);
    t.method("Unlock", &ShownVehicleActions::Unlock);
    t.method("Upgrade", &ShownVehicleActions::Upgrade);
}

}  // namespace parkade
