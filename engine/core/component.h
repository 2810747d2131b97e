#pragma once
// A component: behaviour or data attached to a scene object. The scene owns objects, objects
// own components; everything else holds Ref<T> handles.
//
// Hooks, and exactly when the runtime calls them (each once unless noted):
//   Created     when the scene loads, if the object is active in the hierarchy; otherwise the
//               first time it becomes so. Before any component's FirstFrame. Other objects'
//               components may not have been created yet.
//   Enabled     every time the component becomes active-and-enabled (after Created).
//   Disabled    every time it stops being so: object switched off, component disabled, or
//               destroyed. Switching the object off also stops its resumable sequences.
//   FirstFrame  at step 2 of the first frame on which it is enabled, before its first Frame.
//   FixedStep   at each fixed step (step 3), before the physics step.
//   Frame       every frame (step 4).
//   AfterFrame  every frame after tweens (step 8).
//   TriggerEnter/TriggerExit/CollisionEnter  after the physics step that saw the contact.
//   Destroyed   at the end of the frame in which it (or its object) was destroyed, if it had
//               been created.
// Only hooks a class overrides cost anything per frame.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/math/vec.h"

namespace parkade {

class SceneObject;
class Runtime;
class Collider;
struct TypeInfo;

// A contact with another body, as scripts see it.
struct Collision {
    Ref<SceneObject> other;
    Vec3 point, normal;
    float relativeSpeed = 0;
};

enum HookBits : uint32_t {
    kHookFirstFrame = 1u << 0,
    kHookFrame = 1u << 1,
    kHookAfterFrame = 1u << 2,
    kHookFixedStep = 1u << 3,
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Disabled() {}
    virtual void FirstFrame() {}
    virtual void Frame() {}
    virtual void AfterFrame() {}
    virtual void FixedStep() {}
    virtual void TriggerEnter(Collider& /*other*/) {}
    virtual void TriggerExit(Collider& /*other*/) {}
    virtual void CollisionEnter(const Collision& /*contact*/) {}
    virtual void Destroyed() {}

    SceneObject& object() const { return *object_; }
    Runtime& runtime() const;
    HandleId handle() const { return handle_; }
    const TypeInfo& type() const { return *type_; }
    std::string_view TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyPending_; }

    // Scheduled calls count game time, run while the object is off, and end when cancelled or
    // when the component is destroyed.
    void Schedule(double delaySeconds, std::function<void()> fn);
    void ScheduleRepeating(double delaySeconds, double intervalSeconds, std::function<void()> fn);
    template <class T>
    void Schedule(double delaySeconds, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        Schedule(delaySeconds, [self, fn] { (self->*fn)(); });
    }
    void CancelScheduled();
    bool HasScheduled() const;

    SequenceId StartSequence(Sequence seq);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Convenience for scripts.
    template <class T>
    T* GetComponent() const;

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* object_ = nullptr;  // owner; never null after attach
    const TypeInfo* type_ = nullptr;
    HandleId handle_{};
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // Enabled() called and Disabled() not yet
    bool destroyPending_ = false;
    bool startQueued_ = false;
    uint32_t startSlot_ = 0;  // where in the runtime's start queue, while startQueued_
    int32_t slot_[4] = {-1, -1, -1, -1};  // index in the runtime's hook lists
};

}  // namespace parkade
