#pragma once
// One vehicle of the shop's catalogue: its display texts, five stat values, its price, whether
// it is still locked, and its upgrades. The fields are declared, and written to the vehicles
// file, in this order.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/type_info.h"

namespace parkade {

struct VehicleInfo {
    static constexpr std::string_view kTypeName = "VehicleInfo";

    // Ready-made display strings, units included; nothing parses them.
    std::string VehicleName;
    std::string Layout;
    std::string Drive;
    std::string Engine;
    std::string Power;
    std::string Torque;
    std::string Gear;
    std::string Weight;
    std::string Turbo;
    std::string Speed;  // kept and saved, shown by no screen
    // Stat values in per cent of a full bar; only the detail panel reads them.
    float Bar1 = 0;
    float Bar2 = 0;
    float Bar3 = 0;
    float Bar4 = 0;
    float Bar5 = 0;
    int32_t Price = 0;  // cash
    bool VehicleLocked = false;
    int32_t UpgradeNo = 0;     // upgrades bought so far
    int32_t UpgradePrice = 0;  // gold, the same for every upgrade

    bool operator==(const VehicleInfo&) const = default;

    static void Reflect(TypeBuilder<VehicleInfo>& t);
};

}  // namespace parkade
