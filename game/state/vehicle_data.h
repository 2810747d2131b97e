#pragma once
// A vehicle of the catalogue: its picture for the detail panel and its record. Unlocking and
// upgrading change the record and save the whole catalogue through the parent's
// SaveLoadVehiclesData; neither checks anything itself (the shop does).
#include <string_view>

#include "engine/core/asset_name.h"
#include "engine/core/scene_object.h"
#include "game/state/vehicle_info.h"

namespace parkade {

class VehicleData : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleData";

    SpriteName VehicleDetailImage;
    VehicleInfo info;  // the scene's starting record until the catalogue is loaded

    void UnlockVehicle();
    // One more upgrade: each stat rises by its step unless that would pass 100, in which case
    // it stays where it is.
    void SetUpgradeValues();

    void setVehicleInfo(const VehicleInfo& value) { info = value; }
    const VehicleInfo& getVehicleInfo() const { return info; }

    static void Reflect(TypeBuilder<VehicleData>& t);

private:
    void SaveCatalogue();
};

}  // namespace parkade
