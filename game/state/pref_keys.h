#pragma once
// The fixed keys of the preference store: everything that one scene leaves for another, or for
// the next run. Each key is always read and written with the one type noted here. (Level buttons
// also store their lock state under their own object's name.)
#include <string_view>

namespace parkade::pref_keys {

inline constexpr std::string_view kLevel = "Level";                              // int, 1-based
inline constexpr std::string_view kVehicle = "Vehicle";                          // int, 1-based
inline constexpr std::string_view kUnlockedLevels = "UnlockedLevels";            // int
inline constexpr std::string_view kState = "State";                              // string
inline constexpr std::string_view kControls = "Controls";                        // string
inline constexpr std::string_view kShowSettingDialogue = "ShowSettingDialogue";  // int
inline constexpr std::string_view kSound = "Sound";                              // int, 1 on
inline constexpr std::string_view kQuality = "Quality";                          // int, 1 on
inline constexpr std::string_view kMode = "Mode";                                // string
inline constexpr std::string_view kPlayerName = "PlayerName";                    // string
inline constexpr std::string_view kRateUs = "RateUs";                            // int
inline constexpr std::string_view kRemoveAds = "RemoveAds";                      // int
inline constexpr std::string_view kCash = "Cash";                  // int, GameEconomy::Earning
inline constexpr std::string_view kGold = "Gold";                  // int
inline constexpr std::string_view kPoints = "Points";              // int
inline constexpr std::string_view kStar = "Star";                  // int
inline constexpr std::string_view kLevelEarning = "LevelEarning";  // int
inline constexpr std::string_view kLevelPoints = "LevelPoints";    // int
inline constexpr std::string_view kLevelTime = "LevelTime";        // int, whole seconds
inline constexpr std::string_view kLevelStatus = "LevelStatus";    // string

// The game's own settings, beyond the control scheme, sound switch and quality switch above.
inline constexpr std::string_view kMusicVolume = "MusicVolume";      // int, 0..100; missing: 100
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";  // int, 0..100; missing: 100
inline constexpr std::string_view kGraphicsLevel = "GraphicsLevel";  // int, quality table index
inline constexpr std::string_view kVsync = "Vsync";                  // int, 1 on; missing: on
inline constexpr std::string_view kParkAssist = "ParkAssist";        // int, 1 on; missing: on
inline constexpr std::string_view kGhostCar = "GhostCar";            // int, 1 on; missing: on
inline constexpr std::string_view kSteerSensitivity = "SteerSensitivity";  // int, percent; 100
inline constexpr std::string_view kSteerAssist = "SteerAssist";  // int, 1 on; missing: on
// The player's bindings, one pair of entries an action ("KeysGas", "PadGas", ...): strings of
// two names each, "none" for an empty slot; missing: the action's defaults.
inline constexpr std::string_view kKeysPrefix = "Keys";
inline constexpr std::string_view kPadPrefix = "Pad";

}  // namespace parkade::pref_keys

