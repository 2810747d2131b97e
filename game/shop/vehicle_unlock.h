#pragma once
// Buying a vehicle through a confirmation window: the request checks the stored cash against
// the price (an equal balance is enough) and opens the confirmation or the not-enough-cash
// window; the confirmation unlocks, pays and refreshes the screen. Sits on the screen's object,
// beside its GameEconomy and VehicleSelection.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/state/vehicle_data.h"

namespace parkade {

class VehicleUnlock : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleUnlock";

    Ref<SceneObject> InsufficentCashDialogue;
    Ref<SceneObject> UnlockVehicleConfirmationDialogue;

    void UnlockVehicle(Ref<VehicleData> vehicleData);
    // Does not test the balance again: a subtraction that would go below zero is refused by the
    // economy, and the vehicle stays unlocked. Confirms once: the vehicle is then forgotten.
    void UnlockVehicleConfirmed();

    static void Reflect(TypeBuilder<VehicleUnlock>& t);

private:
    Ref<VehicleData> vData;  // waiting for confirmation
};

}  // namespace parkade
