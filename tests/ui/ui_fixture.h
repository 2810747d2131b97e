/*
 * Builds small interface scenes in code and drives them one frame at a time through a runtime that
 * has the interface system added. A test passes Load a function that creates a canvas and hangs
 * elements under it with the builders, then finds objects by path and sends pointer input through
 * the fixture. The pointer helpers queue their event and run a frame straight away, so its effects
 * can be checked on the next line. Objects belong to the scene, and the builders return references
 * so that calls can be nested.
 */
#pragma once
// A runtime with the interface system, and small builders for interface scenes made in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace parkade::uitest {

// The size is a size delta: with both anchors on one point it is the element's own size, while
// with spread anchors it is added to the span between them.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{0, 0};  // anchored position
    Vec2 pivot{0.5f, 0.5f};
};

inline RectTransform& AddRect(SceneObject& o, const RectLayout& s) {
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchorMin(s.anchorMin);
    r.SetAnchorMax(s.anchorMax);
    r.SetPivot(s.pivot);
    r.SetSizeDelta(s.size);
    r.SetAnchoredPosition(s.position);
    return r;
}

// An element centred at `center` (reference units from the canvas centre) of the given size.
inline SceneObject& Box(SceneObject& parent, std::string name, Vec2 center, Vec2 size) {
    SceneObject& o = parent.AddChild(std::move(name));
    AddRect(o, {.size = size, .position = center});
    return o;
}

// Fills its parent, whatever that is: the anchors span 0 to 1 and the zero size adds nothing to
// that span.
inline SceneObject& FullScreen(SceneObject& parent, std::string name) {
    SceneObject& o = parent.AddChild(std::move(name));
    AddRect(o, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    return o;
}

inline SceneObject& MakeCanvas(Scene& s, std::string name = "Canvas", int sortOrder = 0) {
    SceneObject& o = s.CreateObject(std::move(name));
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    o.AddComponent<RectTransform>();
    return o;
}

// Records pointer events delivered to an EventTrigger as "name:Kind@x,y".
inline void Record(SceneObject& o, std::vector<std::string>& log,
                   std::vector<EventTriggerType> kinds) {
    // An existing trigger is reused, so handlers added earlier stay in place.
    auto* trig = o.GetComponent<EventTrigger>();
    if (!trig) trig = &o.AddComponent<EventTrigger>();
    for (EventTriggerType k : kinds) {
        std::string name;
        for (const EnumName& n : EnumNames(k))
            if (n.value == static_cast<int64_t>(k)) name = std::string(n.name);
        // The log is held by reference and must outlive the events; the object's name is copied
        // when recording starts.
        trig->AddHandler(k, [&log, who = o.name(), name](PointerEventData& e) {
            // The casts drop the fraction, so a press at 959.6, 540.2 is logged as 959,540.
            log.push_back(who + ":" + name + "@" + std::to_string(int(e.position.x)) + "," +
                          std::to_string(int(e.position.y)));
        });
    }
}

class UiFixture : public ::testing::Test {
protected:
    Runtime rt;
    UiSystem* ui = nullptr;

    UiFixture() {
        // At 1/60 a frame, 60000 frames add up to one fixed step, so tests here run on frame
        // updates.
        rt.SetFixedDeltaTime(1000);
        ui = &rt.AddSystem<UiSystem>(rt);
    }

    Scene& Load(std::function<void(Scene&)> build) {
        rt.scenes().Add("Test", BuiltScene(std::move(build)));
        EXPECT_TRUE(rt.LoadSceneNow("Test"));
        return *rt.activeScene();
    }
    SceneObject& Find(std::string_view path) {
        SceneObject* o = rt.activeScene()->FindPath(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    void Frame() { rt.RunFrame(1.0 / 60); }
    // Runs no frame itself, unlike the pointer helpers.
    void SetScreen(int w, int h) { rt.input().SetScreenSize(w, h); }

    // Pointers in screen pixels; each call is one frame.
    void Down(Vec2 p, int id = 0) { rt.input().QueuePointer(id, p, true), Frame(); }
    void MoveTo(Vec2 p, int id = 0) { rt.input().QueuePointerMove(id, p), Frame(); }
    void Up(Vec2 p, int id = 0) { rt.input().QueuePointer(id, p, false), Frame(); }
    // Takes two frames, with press and release at the same point.
    void Tap(Vec2 p, int id = 0) { Down(p, id), Up(p, id); }
    // The screen point of an element's centre at the current layout.
    Vec2 CenterOf(std::string_view path) {
        return Find(path).GetComponent<RectTransform>()->screenCenter();
    }
};

}  // namespace parkade::uitest
