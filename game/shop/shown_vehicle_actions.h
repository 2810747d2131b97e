#pragma once
// The shop's one unlock button and one upgrade button act on whichever vehicle is on show:
// they pass the screen's shown vehicle to VehicleUnlock and VehicleUpgrade.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/shop/vehicle_selection.h"
#include "game/shop/vehicle_unlock.h"
#include "game/shop/vehicle_upgrade.h"

namespace parkade {

class ShownVehicleActions : public Component {
public:
    static constexpr std::string_view kTypeName = "ShownVehicleActions";

    Ref<VehicleSelection> vehicleSelection;
    Ref<VehicleUnlock> vehicleUnlock;
    Ref<VehicleUpgrade> vehicleUpgrade;

    void Unlock();
    void Upgrade();

    static void Reflect(TypeBuilder<ShownVehicleActions>& t);
};

}  // namespace parkade
