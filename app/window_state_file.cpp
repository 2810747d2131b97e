/*
 * Keeps the window state as one JSON object, where loading starts from a default WindowState and
 * replaces only the fields whose stored value has the expected type.
 */
#include "app/window_state_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/atomic_file.h"

namespace parkade {

WindowState LoadWindowState(const std::filesystem::path& dataFolder) {
    WindowState s;
    auto text = ReadWholeFile(dataFolder / "window.json");
    if (!text) return s;
    // With exceptions off, malformed text yields a discarded value, which the object check below
    // turns away.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return s;  // a damaged file only costs the remembered size
    auto num = [&](const char* k, int& out, int lo, int hi) {
        // Out-of-range integers are clamped, so a width of 100 loads as 320; a fraction such as
        // 800.5 leaves the default.
        if (j.contains(k) && j[k].is_number_integer()) out = std::clamp(j[k].get<int>(), lo, hi);
    };
    num("width", s.width, 320, 16384);
    num("height", s.height, 240, 16384);
    num("x", s.x, -1, 65535);
    num("y", s.y, -1, 65535);
    if (j.contains("fullscreen") && j["fullscreen"].is_boolean()) s.fullscreen = j["fullscreen"];
    if (j.contains("maximized") && j["maximized"].is_boolean()) s.maximized = j["maximized"];
    return s;
}

void SaveWindowState(const std::filesystem::path& dataFolder, const WindowState& s) {
    // Keys must match those LoadWindowState looks up, or the field silently reverts to its
    // default.
    nlohmann::json j = {{"width", s.width},           {"height", s.height}, {"x", s.x},
                        {"y", s.y},                   {"fullscreen", s.fullscreen},
                        {"maximized", s.maximized}};
    WriteFileAtomically(dataFolder / "window.json", j.dump(2) + "\n");
}

}  // namespace parkade
