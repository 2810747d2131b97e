#pragma once
// The automation commands by name, each with the arguments it takes. A handler reads its
// arguments from `cmd`, adds its results to `reply` (which already says "ok": true) and throws
// CommandError for anything it cannot do.
#include <initializer_list>
#include <string_view>

#include "app/automation/json_args.h"

namespace parkade::automation {

class Session;

using CommandHandler = void (*)(Session& session, const Json& cmd, Json& reply);

struct CommandInfo {
    std::string_view name;
    CommandHandler run;
    std::initializer_list<std::string_view> args;  // every key a line may carry besides "cmd"
};

const CommandInfo* FindCommand(std::string_view name);

// Scenes, the clock and waiting (clock_commands.cpp).
void CmdLoad(Session&, const Json&, Json&);
void CmdFrames(Session&, const Json&, Json&);
void CmdSeconds(Session&, const Json&, Json&);
void CmdUntil(Session&, const Json&, Json&);
void CmdState(Session&, const Json&, Json&);
void CmdQuit(Session&, const Json&, Json&);
// Keys and pointers (input_commands.cpp).
void CmdKey(Session&, const Json&, Json&);
void CmdClick(Session&, const Json&, Json&);
void CmdPointer(Session&, const Json&, Json&);
// Looking at objects (object_commands.cpp).
void CmdFind(Session&, const Json&, Json&);
void CmdObject(Session&, const Json&, Json&);
// Fields and operations (field_commands.cpp).
void CmdGet(Session&, const Json&, Json&);
void CmdSet(Session&, const Json&, Json&);
void CmdCall(Session&, const Json&, Json&);
// Bodies and the player's car (body_commands.cpp).
void CmdTeleport(Session&, const Json&, Json&);
void CmdDrive(Session&, const Json&, Json&);
// Preferences, log, analytics, screenshots (record_commands.cpp).
void CmdPrefs(Session&, const Json&, Json&);
void CmdPref(Session&, const Json&, Json&);
void CmdLog(Session&, const Json&, Json&);
void CmdEvents(Session&, const Json&, Json&);
void CmdScreenshot(Session&, const Json&, Json&);
// The simulated ad networks (ad_commands.cpp).
void CmdAds(Session&, const Json&, Json&);
void CmdAdState(Session&, const Json&, Json&);

void CmdReplay(Session&, const Json&, Json&);

}  // namespace parkade::automation
