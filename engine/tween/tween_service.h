#pragma once
// The tween service: moves one property of a scene object (its local scale, or one axis of its
// local position) from its current value to a target over a duration of game time.
//
//   Tweens(*this).ScaleTo(Star1, Vec3::One(), 0.3).SetDelay(0.6);
//   Tweens(*this).MoveLocalX(object(), 512, 15).SetPingPong();
//
// Rules scripts rely on:
// - Game time: a tween advances with Time::deltaTime, stretches with the time scale and stands
//   still while it is 0. It is stepped at frame step 7, after sequences and before AfterFrame.
// - A tween started during a frame counts from that frame: it shows its start value at that
//   frame's step and reaches its target on the first frame at which delay + duration seconds
//   have passed, with the target value exactly.
// - The start value is read when the delay ends, so a tween starts from wherever the object is
//   by then.
// - Easing: ease-out quad (fast start, soft stop) unless SetEase says otherwise. A back-and-forth
//   tween eases each leg the same way.
// - One tween per object and property: a new ScaleTo on an object replaces its running ScaleTo
//   (the old one stops where it is, without its completion call); MoveLocalX and MoveLocalY on
//   the same object are different properties and run side by side.
// - A tween of an object that is destroyed ends silently (no completion call). Switching the
//   object off does not stop it.
// - The handle is optional: a tween runs to its end whether or not anyone keeps it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/tween/easing.h"

namespace parkade {

class TweenService;

enum class TweenProperty : uint8_t { LocalScale, LocalX, LocalY, LocalZ };

// A handle to one tween. Empty handles (from a service that is absent, or for an empty object
// reference) accept every call and do nothing. The settings are meant for the statement that
// starts the tween, before its first step.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetDelay(double seconds);
    // Endless back and forth between the start value and the target, each leg `duration` long;
    // such a tween never completes. (A zero duration jumps to the target and completes.)
    TweenHandle& SetPingPong();
    TweenHandle& SetEase(Ease ease);
    // Runs once, at the step at which the tween reaches its target (never for a cancelled,
    // replaced or back-and-forth tween, or one whose object was destroyed). Capture Refs rather
    // than raw pointers if the callback may outlive what it names.
    TweenHandle& OnComplete(std::function<void()> fn);

    // Stops the tween where it is, without its completion call.
    void Cancel();
    // True until the tween completes, is cancelled or replaced, or its object is destroyed.
    bool IsActive() const;

private:
    friend class TweenService;
    TweenHandle(TweenService* service, uint32_t id) : service_(service), id_(id) {}
    TweenService* service_ = nullptr;  // not owned; the runtime owns the service
    uint32_t id_ = 0;
};

class TweenService final : public RuntimeSystem {
public:
    TweenService() : RuntimeSystem(SystemOrder::Tweens) {}

    TweenHandle ScaleTo(Ref<SceneObject> object, Vec3 target, double duration);
    TweenHandle MoveLocalX(Ref<SceneObject> object, float to, double duration);
    TweenHandle MoveLocalY(Ref<SceneObject> object, float to, double duration);
    TweenHandle MoveLocalZ(Ref<SceneObject> object, float to, double duration);

    // Cancels every tween of the object.
    void CancelAll(const SceneObject& object);
    size_t activeCount() const;

    void AfterSequences() override;

private:
    friend class TweenHandle;
    friend TweenService& Tweens(Component& component);
    struct InertTag {};
    explicit TweenService(InertTag) : RuntimeSystem(SystemOrder::Tweens), inert_(true) {}

    struct Entry {
        uint32_t id = 0;
        Ref<SceneObject> target;
        TweenProperty property = TweenProperty::LocalScale;
        Vec3 from, to;     // axis tweens use x only
        double start = 0;  // game time at which the tween was started
        double delay = 0;
        double duration = 0;
        Ease ease = Ease::OutQuad;
        bool pingPong = false;
        bool begun = false;  // the delay is over and `from` has been read
        bool done = false;
        std::function<void()> onComplete;
    };

    TweenHandle Start(Ref<SceneObject> object, TweenProperty property, Vec3 to, double duration);
    Entry* Find(uint32_t id);
    const Entry* Find(uint32_t id) const;
    static Vec3 Sample(const Entry& e, double local);  // the value `local` seconds past the delay

    const Runtime* runtime_ = nullptr;  // the runtime whose game time the tweens count
    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    bool inert_ = false;
};

// The runtime's tween service, or an inert one that ignores every request when the runtime has
// none (a scene tested without it).
TweenService& Tweens(Component& component);

}  // namespace parkade
