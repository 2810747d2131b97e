#pragma once
// Names of the files the game keeps in its data folder.
#include <string_view>

namespace parkade {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";
inline constexpr std::string_view kPlayerLogFileName = "player.log";
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";
inline constexpr std::string_view kAdSettingsFileName = "ads.json";  // read only

}  // namespace parkade
