#pragma once
// The detail panel of the vehicle on show: picture, eight lines of particulars, five stat bars
// (which slide from the previous vehicle's values to this one's), name and price. Every field
// may be left unset and is then skipped.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/vehicle_data.h"
#include "game/ui/bar.h"

namespace parkade {

class VehicleDetail : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleDetail";

    Ref<Image> VehicleDetailImage;
    Ref<Text> Layout;
    Ref<Text> Drive;
    Ref<Text> Engine;
    Ref<Text> Power;
    Ref<Text> Torque;
    Ref<Text> Gear;
    Ref<Text> Weight;
    Ref<Text> Turbo;
    Ref<Bar> Bar1;
    Ref<Bar> Bar2;
    Ref<Bar> Bar3;
    Ref<Bar> Bar4;
    Ref<Bar> Bar5;
    Ref<Text> VehicleNameText;
    Ref<Text> VehiclePriceText;
    // The upgrades bought out of the four a vehicle takes, as "2/4", on the upgrade button.
    Ref<Text> UpgradeNoText;

    void SetVehicleDetail(Ref<VehicleData> vehicleData);

    static void Reflect(TypeBuilder<VehicleDetail>& t);
};

}  // namespace parkade
