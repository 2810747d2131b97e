/*
 * Unlocks a vehicle in two steps: UnlockVehicle checks the request and remembers the vehicle in
 * vData, then UnlockVehicleConfirmed takes it from there, unlocks, pays and redraws. A
 * confirmation with nothing remembered does nothing.
 */
#include "game/shop/vehicle_unlock.h"

#include "engine/core/runtime.h"
#include "game/shop/shop_rules.h"
#include "game/shop/vehicle_selection.h"
#include "game/state/game_economy.h"
#include "game/state/pref_keys.h"

namespace parkade {

void VehicleUnlock::UnlockVehicle(Ref<VehicleData> vehicleData) {
    const VehicleData* vehicle = vehicleData.get();
    if (!vehicle || !vehicle->info.VehicleLocked) return;
    // Reads the stored balance rather than a GameEconomy's field, which can lag behind another
    // instance.
    if (runtime().prefs().GetInt(pref_keys::kCash) < vehicle->info.Price) {
        OpenWindow(InsufficentCashDialogue);
        return;
    }
    OpenWindow(UnlockVehicleConfirmationDialogue);
    vData = vehicleData;
}

void VehicleUnlock::UnlockVehicleConfirmed() {
    VehicleData* vehicle = vData.get();
    if (!vehicle) return;
    vData = nullptr;  // a second press while the window closes must not charge again
    vehicle->UnlockVehicle();
    if (auto* economy = GetComponent<GameEconomy>()) economy->SubtractEarning(vehicle->info.Price);
    // Comes last so that the redraw sees the vehicle unlocked and the cash already paid.
    if (auto* selection = GetComponent<VehicleSelection>()) selection->UpdateUI();
}

void VehicleUnlock::Reflect(TypeBuilder<VehicleUnlock>& t) {
    t.field("InsufficentCashDialogue", &VehicleUnlock::InsufficentCashDialogue);
    t.field("UnlockVehicleConfirmationDialogue", &VehicleUnlock::UnlockVehicleConfirmationDialogue);
    t.method("UnlockVehicle", &VehicleUnlock::UnlockVehicle);
    t.method("UnlockVehicleConfirmed", &VehicleUnlock::UnlockVehicleConfirmed);
}

}  // namespace parkade
