// Preferences, the debug log, analytics events and screenshots: prefs, pref, log, events,
// screenshot.
#include <climits>

#include "app/automation/commands.h"
#include "app/automation/session.h"
#include "engine/core/runtime.h"

namespace parkade::automation {
namespace {

// Hands out what a memory sink gathered since the last call, and forgets it.
Json Drain(std::vector<std::string>& items) {
    Json out = Json::array();
    for (std::string& s : items) out.push_back(std::move(s));
    items.clear();
    return out;
}

}  // namespace

void CmdPrefs(Session& s, const Json&, Json& reply) {
    Json prefs = Json::object();
    for (const PrefEntry& e : s.rt().prefs().All()) {
        Json v = Json::object();
        if (const int32_t* i = std::get_if<int32_t>(&e.value))
            v["int"] = *i;
        else
            v["string"] = std::get<std::string>(e.value);
        prefs[e.key] = std::move(v);
    }
    reply["prefs"] = std::move(prefs);
}

void CmdPref(Session& s, const Json& cmd, Json&) {
    const std::string key = StringArg(cmd, "key");
    if (Has(cmd, "int") == Has(cmd, "string"))
        throw CommandError("pref takes one of \"int\" or \"string\"");
    // Written through at once, as a script's write is.
    if (Has(cmd, "int"))
        s.rt().prefs().SetInt(key, static_cast<int32_t>(IntArg(cmd, "int", INT32_MIN, INT32_MAX)));
    else
        s.rt().prefs().SetString(key, StringArg(cmd, "string"));
    // The value is held and served, but a write that did not reach the device is no success.
    if (std::string_view why = s.rt().prefs().unsavedReason(); !why.empty())
        throw CommandError("stored for this run but not saved: " + std::string(why));
}

void CmdLog(Session& s, const Json&, Json& reply) { reply["lines"] = Drain(s.logLines().lines); }

void CmdEvents(Session& s, const Json&, Json& reply) {
    reply["events"] = Drain(s.events().events);
}

void CmdScreenshot(Session&, const Json& cmd, Json&) {
    StringArg(cmd, "file");
    // The driver always runs headless: there is no picture to save.
    throw CommandError("screenshots need a window, and the driver runs headless; "
                       "use parkade --screenshot FILE --frames N");
}

}  // namespace parkade::automation
