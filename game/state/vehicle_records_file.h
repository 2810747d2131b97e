#pragma once
// The bytes of the vehicles file: one array of vehicle records in cereal's portable binary
// archive (a byte saying the writer's endianness, then the record count and each record's
// fields in declaration order, texts as a length and their bytes).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/vehicle_info.h"

namespace parkade {

inline constexpr std::string_view kVehiclesFileName = "vehiclesInfo.dat";

std::string EncodeVehicleRecords(std::span<const VehicleInfo> records);

// The records `bytes` hold, or nothing (and the reason in `error`) when they are not exactly one
// array of records: cut short, a count or a text length larger than the bytes left, a flag
// other than 0 or 1, a stat that is not a finite number, or bytes after the array. Counts and
// lengths are checked against the bytes left before anything is allocated for them.
std::optional<std::vector<VehicleInfo>> DecodeVehicleRecords(std::string_view bytes,
                                                             std::string& error);

}  // namespace parkade
