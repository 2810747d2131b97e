/*
 * Ties each command name to its handler and to the argument keys its line may carry; the driver
 * finds the entry through FindCommand, refuses keys that are not listed, and then runs the
 * handler.
 */
#include "app/automation/commands.h"

namespace parkade::automation {
namespace {

// A key that a handler reads must be listed here, or the driver rejects the line first. The lists
// do not say which keys are required or exclude each other: that is left to the handlers.
const CommandInfo kCommands[] = {
    {"load", CmdLoad, {"scene"}},
    {"frames", CmdFrames, {"n"}},
    {"seconds", CmdSeconds, {"s"}},
    {"until", CmdUntil, {"path", "component", "field", "equals", "active", "timeout"}},
    {"key", CmdKey, {"key", "action"}},
    {"click", CmdClick, {"path"}},
    {"pointer", CmdPointer, {"action", "x", "y", "id"}},
    {"find", CmdFind, {"component", "name", "tag"}},
    {"object", CmdObject, {"path"}},
    {"get", CmdGet, {"path", "component", "field"}},
    {"set", CmdSet, {"path", "component", "field", "value"}},
    {"call", CmdCall, {"path", "component", "method", "args"}},
    {"teleport", CmdTeleport, {"path", "position", "rotation"}},
    {"drive", CmdDrive, {"gas", "brake", "steer", "handbrake", "release"}},
    {"prefs", CmdPrefs, {}},
    {"pref", CmdPref, {"key", "int", "string"}},
    {"log", CmdLog, {}},
    {"events", CmdEvents, {}},
    {"state", CmdState, {}},
    {"screenshot", CmdScreenshot, {"file"}},
    {"ads", CmdAds, {"mode"}},
    {"ad_state", CmdAdState, {}},
    {"replay", CmdReplay, {"file", "level", "run"}},
    {"quit", CmdQuit, {}},
};

}  // namespace

// Names match exactly, case included, and the first match wins, so they must stay unique.
const CommandInfo* FindCommand(std::string_view name) {
    for (const CommandInfo& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace parkade::automation
