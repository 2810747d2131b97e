/*
 * Lists the record's fields by name for the type system, in declaration order. The archive's
 * serialize and the file's RecordReader name the same fields separately, so a new saved field has
 * to be added in all three, and counted in the reader's smallest record size.
 */
#include "game/state/vehicle_info.h"

namespace parkade {

void VehicleInfo::Reflect(TypeBuilder<VehicleInfo>& t) {
    t.field("VehicleName", &VehicleInfo::VehicleName);
    t.field("Layout", &VehicleInfo::Layout);
    t.field("Drive", &VehicleInfo::Drive);
    t.field("Engine", &VehicleInfo::Engine);
    t.field("Power", &VehicleInfo::Power);
    t.field("Torque", &VehicleInfo::Torque);
    t.field("Gear", &VehicleInfo::Gear);
    t.field("Weight", &VehicleInfo::Weight);
    t.field("Turbo", &VehicleInfo::Turbo);
    t.field("Speed", &VehicleInfo::Speed);
    t.field("Bar1", &VehicleInfo::Bar1);
    t.field("Bar2", &VehicleInfo::Bar2);
    t.field("Bar3", &VehicleInfo::Bar3);
    t.field("Bar4", &VehicleInfo::Bar4);
    t.field("Bar5", &VehicleInfo::Bar5);
    t.field("Price", &VehicleInfo::Price);
    t.field("VehicleLocked", &VehicleInfo::VehicleLocked);
    t.field("UpgradeNo", &VehicleInfo::UpgradeNo);
    t.field("UpgradePrice", &VehicleInfo::UpgradePrice);
}

}  // namespace parkade
