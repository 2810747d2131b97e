#pragma once
// Timestamps written into the data folder, always in UTC so they sort and compare the same
// whatever the player's time zone.
#include <chrono>
#include <string>

namespace parkade {

// "2026-12-23T14:00:00.123Z" (ISO 8601, milliseconds).
std::string FormatUtcIso8601(std::chrono::system_clock::time_point t);

// "20261223-140000", for file names.
std::string FormatUtcCompact(std::chrono::system_clock::time_point t);

}  // namespace parkade
