/*
 * Sells upgrades for gold in two steps: UpgradeVehicle picks the window to open and remembers the
 * vehicle in vData only when the upgrade can go ahead, and UpgradeVehicleConfirmed then applies
 * it, pays and redraws the screen.
 */
#include "game/shop/vehicle_upgrade.h"

#include "engine/core/runtime.h"
#include "game/shop/shop_rules.h"
#include "game/shop/vehicle_selection.h"
#include "game/state/game_economy.h"
#include "game/state/pref_keys.h"

namespace parkade {

void VehicleUpgrade::UpgradeVehicle(Ref<VehicleData> vehicleData) {
    const VehicleData* vehicle = vehicleData.get();
    // With a limit of 4, an UpgradeNo of 3 still gets its last upgrade and 4 is turned away.
    if (!vehicle || vehicle->info.UpgradeNo > kUpgradesPerVehicle - 1) return;
    // Tested before the gold, so a locked vehicle gets the must-unlock window whatever the
    // balance.
    if (vehicle->info.VehicleLocked) {
        OpenWindow(UnlockVehicleDialogue);
    } else if (runtime().prefs().GetInt(pref_keys::kGold) >= vehicle->info.UpgradePrice) {
        OpenWindow(UpgradekVehicleConfirmationDialogue);
        vData = vehicleData;
    } else {
        OpenWindow(InsufficentGoldDialogue);
    }
}

void VehicleUpgrade::UpgradeVehicleConfirmed() {
    VehicleData* vehicle = vData.get();
    if (!vehicle) return;
    vData = nullptr;  // one confirmation, one upgrade: a second press could pass the fourth
    vehicle->SetUpgradeValues();
    if (auto* economy = GetComponent<GameEconomy>()) economy->SubtractGold(vehicle->info.UpgradePrice);
    // Redraws after the change, so the detail panel shows the new upgrade count.
    if (auto* selection = GetComponent<VehicleSelection>()) selection->UpdateUI();
}

void VehicleUpgrade::Reflect(TypeBuilder<VehicleUpgrade>& t) {
    t.field("InsufficentGoldDialogue", &VehicleUpgrade::InsufficentGoldDialogue);
    t.field("UpgradekVehicleConfirmationDialogue",
            &VehicleUpgrade::UpgradekVehicleConfirmationDialogue);
    t.field("UnlockVehicleDialogue", &VehicleUpgrade::UnlockVehicleDialogue);
    t.method("UpgradeVehicle", &VehicleUpgrade::UpgradeVehicle);
    t.method("UpgradeVehicleConfirmed", &VehicleUpgrade::UpgradeVehicleConfirmed);
}

}  // namespace parkade
