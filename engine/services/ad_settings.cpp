/*
 * Turns the text of ads.json into settings for the simulated ad networks, and converts ad modes to
 * and from their names. One table of mode and name pairs serves both directions of the lookup and
 * the list printed in error messages, so a mode added there reaches all three. Parsing walks the
 * object key by key over a copy of the caller's settings, stops at the first bad key, and hands
 * the copy back once everything has passed.
 */
#include "engine/services/ad_settings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace parkade {
namespace {

struct ModeName {
    AdMode mode;
    std::string_view name;
};
constexpr ModeName kModes[] = {{AdMode::Fill, "fill"},
                               {AdMode::NoFill, "nofill"},
                               {AdMode::Fail, "fail"},
                               {AdMode::Slow, "slow"},
                               {AdMode::Skip, "skip"}};

// Seconds longer than an hour are a typo, not a setting.
constexpr double kMaxSeconds = 3600;

// Leaves `out` alone on failure. Both bounds are accepted, so 0 and 3600 pass while -1 and 3601
// fail.
bool ReadSeconds(const nlohmann::json& v, const std::string& key, double& out, std::string& error) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
        v.get<double>() > kMaxSeconds) {
        error = "\"" + key + "\" must be a number of seconds from 0 to 3600";
        return false;
    }
    out = v.get<double>();
    return true;
}

}  // namespace

std::string_view AdModeName(AdMode mode) {
    for (const ModeName& m : kModes)
        if (m.mode == mode) return m.name;
    return "fill";
}

// The match is exact and case-sensitive: "slow" is found, "Slow" gives nullopt.
std::optional<AdMode> AdModeFromName(std::string_view name) {
    for (const ModeName& m : kModes)
        if (m.name == name) return m.mode;
    return std::nullopt;
}

std::string AdModeNames() {
    std::string s;
    for (const ModeName& m : kModes) {
        if (!s.empty()) s += ", ";
        s += m.name;
    }
    return s;
}

bool ParseAdSettings(std::string_view text, AdSettings& out, std::string& error) {
    // Exceptions are turned off, so malformed text comes back as a discarded value; the last
    // argument lets the file contain comments.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Work on a copy: with {"latency": 1, "seed": -1} the latency may already be stored when the
    // seed fails, and `out` must not see it.
    AdSettings s = out;
    for (const auto& [key, v] : j.items()) {
        if (key == "mode") {
            std::optional<AdMode> m;
            if (v.is_string()) m = AdModeFromName(v.get<std::string>());
            if (!m) {
                error = "\"mode\" must be one of " + AdModeNames();
                return false;
            }
            s.mode = *m;
        } else if (key == "fillRate") {
            if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1)) {
                error = "\"fillRate\" must be a number from 0 to 1";
                return false;
            }
            s.fillRate = v.get<double>();
        } else if (key == "seed") {
            // Negative numbers and fractions such as 1.0 are not unsigned integers to the parser,
            // so they are refused before the range check.
            if (!v.is_number_unsigned() || v.get<uint64_t>() > UINT32_MAX) {
                error = "\"seed\" must be a whole number from 0 to 4294967295";
                return false;
            }
            s.seed = v.get<uint32_t>();
        } else if (key == "latency" || key == "slowLatency" || key == "closeDelay" ||
                   key == "videoLength" || key == "skipDelay") {
            double& field = key == "latency"       ? s.latency
                            : key == "slowLatency" ? s.slowLatency
                            : key == "closeDelay"  ? s.closeDelay
                            : key == "videoLength" ? s.videoLength
                                                   : s.skipDelay;
            if (!ReadSeconds(v, key, field, error)) return false;
        } else {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    out = s;
    return true;
}

}  // namespace parkade
