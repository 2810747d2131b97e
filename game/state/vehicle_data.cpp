/*
 * Changes a vehicle's own record, then asks the SaveLoadVehiclesData on its direct parent to save.
 * That save collects the records from the components again, so the record has to be changed before
 * SaveCatalogue is called.
 */
#include "game/state/vehicle_data.h"

#include <array>

#include "engine/core/runtime.h"
#include "game/state/save_load_vehicles_data.h"
#include "game/state/wrap32.h"

namespace parkade {

void VehicleData::UnlockVehicle() {
    info.VehicleLocked = false;
    SaveCatalogue();
}

void VehicleData::SetUpgradeValues() {
    // Counts the upgrade even if no stat rises below.
    info.UpgradeNo = WrapAdd32(info.UpgradeNo, 1);
    constexpr std::array<float, 5> kSteps = {20, 15, 10, 20, 15};
    std::array<float*, 5> stats = {&info.Bar1, &info.Bar2, &info.Bar3, &info.Bar4, &info.Bar5};
    for (size_t i = 0; i < stats.size(); ++i) {
        const float raised = *stats[i] + kSteps[i];
        // Each stat is tested alone: Bar1 at 85 would reach 105 and stays at 85, while Bar2 at 85
        // becomes exactly 100.
        if (raised <= 100) *stats[i] = raised;
    }
    SaveCatalogue();
}

void VehicleData::SaveCatalogue() {
    SceneObject* parent = object().parent();
    auto* catalogue = parent ? parent->GetComponent<SaveLoadVehiclesData>() : nullptr;
    if (!catalogue) {
        runtime().log().Write("Vehicle " + object().name() +
                              " has no catalogue on its parent: the change is not saved");
        return;
    }
    catalogue->Save();
}

void VehicleData::Reflect(TypeBuilder<VehicleData>& t) {
    t.field("VehicleDetailImage", &VehicleData::VehicleDetailImage);
    t.field("info", &VehicleData::info);
    t.method("UnlockVehicle", &VehicleData::UnlockVehicle);
    t.method("SetUpgradeValues", &VehicleData::SetUpgradeValues);
}

}  // namespace parkade
