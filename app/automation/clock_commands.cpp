// Scenes, the clock and waiting: load, frames, seconds, until, state, quit.
#include "app/automation/commands.h"
#include "app/automation/driver_hooks.h"
#include "app/automation/field_access.h"
#include "app/automation/object_paths.h"
#include "app/automation/session.h"
#include "engine/core/runtime.h"

namespace parkade::automation {
namespace {

constexpr double kDefaultTimeout = 10;  // unscaled seconds

Json Number(double v) { return ValueToJson(FieldValue(v), nullptr); }

// The line the runtime logged about a failed load of `scene` since `mark`.
std::string LoadFailure(const std::vector<std::string>& lines, size_t mark,
                        const std::string& scene) {
    // The closing quote is part of the prefix, so a search for "Level1" does not pick up a line
    // about "Level10".
    const std::string prefix = "Scene \"" + scene + "\"";
    // Starting at the mark keeps an older failure of the same scene out of this reply.
    for (size_t i = mark; i < lines.size(); ++i)
        if (lines[i].starts_with(prefix)) return lines[i];
    return prefix + " did not load";
}

}  // namespace

// A name the scene list does not know is refused before a frame is spent. Otherwise the load is
// requested inside one frame, and its success is judged afterwards from the hooks' switch counter.
void CmdLoad(Session& s, const Json& cmd, Json& reply) {
    std::string scene = StringArg(cmd, "scene");
    if (!s.rt().scenes().Find(scene)) throw CommandError("no scene named \"" + scene + "\"");
    // Counting switches also works for reloading the current scene, where comparing scene names
    // before and after would show no difference.
    const uint64_t switches = s.hooks().sceneChanges();
    const size_t mark = s.logLines().lines.size();
    Runtime& rt = s.rt();
    s.FrameWith([&rt, scene] { rt.LoadScene(scene); });
    if (s.hooks().sceneChanges() == switches)
        throw CommandError(LoadFailure(s.logLines().lines, mark, scene));
    reply["scene"] = s.rt().activeSceneName();
    s.Stamp(reply);
}

// With n = 0 no frame runs and the reply just carries the current stamp.
void CmdFrames(Session& s, const Json& cmd, Json& reply) {
    int64_t n = IntArg(cmd, "n", 0, s.maxFrames());
    for (int64_t i = 0; i < n; ++i) s.Frame();
    s.Stamp(reply);
}

// The condition is false each time, so FramesUntil stops on the time limit alone and its result
// needs no check.
void CmdSeconds(Session& s, const Json& cmd, Json& reply) {
    double seconds = NumberArg(cmd, "s", 0, s.config().maxSecondsPerCommand);
    s.FramesUntil([] { return false; }, seconds);
    s.Stamp(reply);
}

// Both forms of the command end up as one predicate, `holds`, which FramesUntil tests until it is
// true or the timeout runs out. The predicates capture locals by reference, which works because
// the wait ends before this function returns.
void CmdUntil(Session& s, const Json& cmd, Json& reply) {
    const std::string path = StringArg(cmd, "path");
    const double timeout =
        NumberArgOr(cmd, "timeout", kDefaultTimeout, 0, s.config().maxSecondsPerCommand);
    Runtime& rt = s.rt();
    Json last;  // what the condition saw last, for the timeout reply
    std::function<bool()> holds;
    if (Has(cmd, "active")) {
        if (Has(cmd, "component") || Has(cmd, "field") || Has(cmd, "equals"))
            throw CommandError("until takes \"active\", or \"component\", \"field\" and \"equals\"");
        const bool want = BoolArg(cmd, "active");
        // The path is looked up again at each test, since the object may be created or destroyed
        // during the wait. A missing object does not count as inactive, so "active": false needs
        // an object that exists.
        holds = [&, want] {
            SceneObject* o = FindObject(rt, path);
            last = o ? Json(o->activeInHierarchy()) : Json("no object");
            return o && o->activeInHierarchy() == want;
        };
    } else {
        // Without "component", the path names one ("Path:Type").
        const TypeInfo& type =
            Has(cmd, "component") ? RequireComponentType(StringArg(cmd, "component"))
                                  : FindComponentForCommand(rt, path, "")->type();
        // Resolved before the wait, so a misspelt field fails at once instead of after the
        // timeout. When "component" is given, the object itself may still be absent and appear
        // later.
        const FieldAccess field = FieldAccess::Find(type, StringArg(cmd, "field"));
        const Json& expected = Arg(cmd, "equals");
        holds = [&, field] {
            SceneObject* o = FindObject(rt, path);
            Component* c = o ? o->GetComponentByType(type) : nullptr;
            last = c ? field.Read(*c) : Json(o ? "no " + type.name : "no object");
            return c && JsonMatches(last, expected);
        };
    }
    // The driver merges these details into the error reply, so "last" stands beside "error" and
    // shows how far the condition was from holding.
    if (!s.FramesUntil(holds, timeout)) {
        Json details = Json::object();
        details["last"] = last;
        s.Stamp(details);
        throw CommandError("timeout", details);
    }
    s.Stamp(reply);
}

void CmdState(Session& s, const Json&, Json& reply) {
    Runtime& rt = s.rt();
    reply["scene"] = rt.activeSceneName();
    s.Stamp(reply);
    reply["gameTime"] = Number(rt.time().time);
    reply["timeScale"] = Number(rt.time().timeScale);
    reply["fixedDeltaTime"] = Number(rt.time().fixedDeltaTime);
    reply["quit"] = rt.quitRequested();
}

// Sets just a flag: this command still gets its ok reply, and Driver::Run stops before reading
// another line.
void CmdQuit(Session& s, const Json&, Json&) { s.quitCommand = true; }

}  // namespace parkade::automation
