// Keys and pointers: key, click, pointer. Input goes through the same queue the window
// backend fills, so the game reads it at the start of the next frame like any other.
#include <cstdio>

#include "app/automation/commands.h"
#include "app/automation/object_paths.h"
#include "app/automation/session.h"
#include "engine/core/runtime.h"
#include "engine/scene_files/scene_dump.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace parkade::automation {
namespace {

// Upper bound for the "id" of a pointer command; it also keeps the cast to int from losing
// anything.
constexpr int64_t kMaxPointerId = 1000;
// Pointer positions may lie well outside the window, as in a drag that leaves it, but not so far
// that they become meaningless.
constexpr double kFarPixels = 1e6;

std::string At(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

// Why a press at the centre of `target` would not reach it; empty when it would.
std::string ClickProblem(Runtime& rt, UiSystem& ui, SceneObject& target, const std::string& path,
                         Vec2& at) {
    // The checks run from the object outwards, so the message names the first obstacle: inactive,
    // no rectangle, off the screen, covered, no handler, not interactable.
    if (!target.activeInHierarchy()) return "\"" + path + "\" is switched off";
    auto* rect = target.GetComponent<RectTransform>();
    if (!rect) return "\"" + path + "\" has no RectTransform";
    // Layout must come before the centre is read, or a rectangle changed since the last layout
    // would give an outdated point.
    ui.Layout();
    at = rect->screenCenter();
    const Input& in = rt.input();
    if (at.x < 0 || at.y < 0 || at.x > in.ScreenWidth() || at.y > in.ScreenHeight())
        return "the centre of \"" + path + "\" is off the screen, at " + At(at);
    SceneObject* hit = ui.HitTest(at).get();
    if (!hit) return "nothing of the interface is at " + At(at) + ", the centre of \"" + path + "\"";
    // A hit on a child counts as a hit on the target, as when the label inside a button is the
    // topmost thing at its centre.
    if (!IsSelfOrBelow(hit, target))
        return "\"" + ObjectPath(*hit) + "\" covers \"" + path + "\" at " + At(at);
    // A click handler is preferred; an object that reacts just to the press itself is accepted as
    // well.
    PointerHandler* h = UiSystem::FindHandler(hit, EventTriggerType::PointerClick);
    if (!h) h = UiSystem::FindHandler(hit, EventTriggerType::PointerDown);
    if (!h) return "nothing at \"" + path + "\" takes a press";
    // Handlers that are not Selectables have no interactable flag and pass.
    if (auto* s = dynamic_cast<Selectable*>(h); s && !s->interactable())
        return "\"" + ObjectPath(s->object()) + "\" is not interactable";
    return {};
}

}  // namespace

// "down" and "up" just queue the change, so a key stays held across later commands until its "up".
// "tap" runs two frames itself.
void CmdKey(Session& s, const Json& cmd, Json& reply) {
    const std::string name = StringArg(cmd, "key");
    const Key key = KeyFromName(name);
    if (key == Key::Unknown) throw CommandError("unknown key \"" + name + "\"");
    const std::string action = StringArg(cmd, "action");
    Input& in = s.rt().input();
    if (action == "down" || action == "up") {
        in.QueueKey(key, action == "down");  // read at the start of the next frame
    } else if (action == "tap") {
        in.QueueKey(key, true);
        // The press gets a frame of its own, so the game sees the key down before the release is
        // queued.
        s.Frame();
        in.QueueKey(key, false);
        s.Frame();
    } else {
        throw CommandError("\"action\" must be \"down\", \"up\" or \"tap\"");
    }
    s.Stamp(reply);
}

// Refuses a click that would not reach the target, so a script fails with the reason instead of
// pressing whatever lies on top. On success two frames have passed.
void CmdClick(Session& s, const Json& cmd, Json& reply) {
    const std::string path = StringArg(cmd, "path");
    SceneObject& target = RequireObject(s.rt(), path);
    UiSystem* ui = s.rt().System<UiSystem>();
    if (!ui) throw CommandError("the game runs no interface system");
    Vec2 at;
    if (std::string problem = ClickProblem(s.rt(), *ui, target, path, at); !problem.empty())
        throw CommandError(problem);
    // Press on one frame and release on the next, as a quick click of the mouse.
    Input& in = s.rt().input();
    // `at` was filled in by ClickProblem, and the release uses the same point so that press and
    // release belong together.
    in.QueuePointer(kMousePointerId, at, true);
    s.Frame();
    in.QueuePointer(kMousePointerId, at, false);
    s.Frame();
    reply["position"] = Json::array({at.x, at.y});
    s.Stamp(reply);
}

// Queues one event without running a frame, so several pointers can be changed before the next
// frame reads them. Unlike click, it does not check what lies under the point.
void CmdPointer(Session& s, const Json& cmd, Json& reply) {
    const std::string action = StringArg(cmd, "action");
    const Vec2 at{static_cast<float>(NumberArg(cmd, "x", -kFarPixels, kFarPixels)),
                  static_cast<float>(NumberArg(cmd, "y", -kFarPixels, kFarPixels))};
    // Without an "id" the event belongs to the mouse pointer; other ids let a script hold several
    // pointers at once.
    const int id = static_cast<int>(IntArgOr(cmd, "id", kMousePointerId, 0, kMaxPointerId));
    Input& in = s.rt().input();
    if (action == "down" || action == "up")
        in.QueuePointer(id, at, action == "down");
    else if (action == "move")
        in.QueuePointerMove(id, at);
    else
        throw CommandError("\"action\" must be \"down\", \"move\" or \"up\"");
    s.Stamp(reply);
}

}  // namespace parkade::automation
