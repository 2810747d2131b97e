#pragma once
// How cereal writes a vehicle record: its fields in declaration order. Only the vehicles file
// (and whoever reads it with cereal directly) includes this.
#include "game/state/vehicle_info.h"

namespace parkade {

template <class Archive>
void serialize(Archive& ar, VehicleInfo& v) {
    ar(v.VehicleName, v.Layout, v.Drive, v.Engine, v.Power, v.Torque, v.Gear, v.Weight, v.Turbo,
       v.Speed, v.Bar1, v.Bar2, v.Bar3, v.Bar4, v.Bar5, v.Price, v.VehicleLocked, v.UpgradeNo,
       v.UpgradePrice);
}

}  // namespace parkade
