#pragma once
// Upgrading a vehicle with gold through a confirmation window, at most four times: a request for
// a vehicle with four upgrades does nothing, one for a locked vehicle opens the must-unlock
// window, otherwise the stored gold decides between the confirmation and the not-enough-gold
// window. Sits on the screen's object, beside its GameEconomy and VehicleSelection.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/state/vehicle_data.h"

namespace parkade {

class VehicleUpgrade : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleUpgrade";

    Ref<SceneObject> InsufficentGoldDialogue;
    Ref<SceneObject> UpgradekVehicleConfirmationDialogue;
    Ref<SceneObject> UnlockVehicleDialogue;

    void UpgradeVehicle(Ref<VehicleData> vehicleData);
    void UpgradeVehicleConfirmed();  // once: the vehicle is then forgotten

    static void Reflect(TypeBuilder<VehicleUpgrade>& t);

private:
    Ref<VehicleData> vData;  // waiting for confirmation
};

}  // namespace parkade
