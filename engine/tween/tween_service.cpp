/*
 * Animates scene object properties against the runtime's clock. Start queues an entry and returns
 * a handle holding its id; the handle looks the entry up on every call, so setters do nothing once
 * the tween is done. Cancelling, replacing and finishing only mark an entry as done, and
 * AfterSequences erases marked entries after its loop. That lets completion calls start or cancel
 * tweens while the list is being walked.
 */
#include "engine/tween/tween_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace parkade {

namespace {

// A single-axis value travels in x whatever the axis, so one entry type serves both scale and
// moves. MoveLocalY to 3 stores {3, 0, 0}, and WriteProperty puts its x into the position's y.
Vec3 ReadProperty(const SceneObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::LocalScale:
            return o.localScale();
        case TweenProperty::LocalX:
            return {o.localPosition().x, 0, 0};
        case TweenProperty::LocalY:
            return {o.localPosition().y, 0, 0};
        case TweenProperty::LocalZ:
            return {o.localPosition().z, 0, 0};
    }
    return {};
}

void WriteProperty(SceneObject& o, TweenProperty p, Vec3 v) {
    // Starting from the current position keeps the other two axes, so X and Z tweens can run on
    // one object together.
    Vec3 pos = o.localPosition();
    switch (p) {
        case TweenProperty::LocalScale:
            o.SetLocalScale(v);
            return;
        case TweenProperty::LocalX:
            pos.x = v.x;
            break;
        case TweenProperty::LocalY:
            pos.y = v.x;
            break;
        case TweenProperty::LocalZ:
            pos.z = v.x;
            break;
    }
    o.SetLocalPosition(pos);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Handle.

TweenHandle& TweenHandle::SetDelay(double seconds) {
    // With 0.0 as the first argument, std::max turns a NaN delay into 0 as well as a negative one.
    // A handle without a service ignores the call, so chaining onto a tween that did not start is
    // harmless.
    if (auto* e = service_ ? service_->Find(id_) : nullptr) e->delay = std::max(0.0, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetPingPong() {
    if (auto* e = service_ ? service_->Find(id_) : nullptr) e->pingPong = true;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* e = service_ ? service_->Find(id_) : nullptr) e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* e = service_ ? service_->Find(id_) : nullptr) e->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Cancel() {
    // The property stays at its last written value and the completion call does not run.
    if (auto* e = service_ ? service_->Find(id_) : nullptr) e->done = true;
}

bool TweenHandle::IsActive() const {
    const auto* e = service_ ? service_->Find(id_) : nullptr;
    if (!e) return false;
    const SceneObject* o = e->target.get();
    return o && !o->isDestroyed();
}

// ---------------------------------------------------------------------------------------------
// Service.

TweenHandle TweenService::ScaleTo(Ref<SceneObject> object, Vec3 target, double duration) {
    return Start(object, TweenProperty::LocalScale, target, duration);
}
TweenHandle TweenService::MoveLocalX(Ref<SceneObject> object, float to, double duration) {
    return Start(object, TweenProperty::LocalX, {to, 0, 0}, duration);
}
TweenHandle TweenService::MoveLocalY(Ref<SceneObject> object, float to, double duration) {
    return Start(object, TweenProperty::LocalY, {to, 0, 0}, duration);
}
TweenHandle TweenService::MoveLocalZ(Ref<SceneObject> object, float to, double duration) {
    return Start(object, TweenProperty::LocalZ, {to, 0, 0}, duration);
}

// Gives an empty handle when the service is inert, the object is gone or has no scene, or it
// belongs to another runtime. An older tween of the same property is marked done without its
// completion call.
TweenHandle TweenService::Start(Ref<SceneObject> object, TweenProperty property, Vec3 to,
                                double duration) {
    SceneObject* o = object.get();
    if (inert_ || !o || o->isDestroyed() || !o->scene()) return {};
    const Runtime& rt = o->runtime();
    // The first object tweened fixes the runtime whose clock times all later tweens.
    if (!runtime_) runtime_ = &rt;
    if (runtime_ != &rt) {
        o->runtime().log().Write("Tween not started: \"" + o->name() +
                                 "\" belongs to another runtime than the tween service");
        return {};
    }
    // One tween per object and property: the newest wins.
    for (Entry& e : entries_)
        if (!e.done && e.property == property && e.target == object) e.done = true;
    Entry e;
    e.id = nextId_++;
    // When the counter wraps, numbering goes on at 1 and skips 0.
    if (nextId_ == 0) nextId_ = 1;
    e.target = object;
    e.property = property;
    e.to = to;
    e.start = rt.time().time;
    // An infinite or NaN duration counts as 0, so the tween jumps to its target at the first step
    // after its delay.
    e.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
    entries_.push_back(std::move(e));
    return TweenHandle(this, entries_.back().id);
}

void TweenService::CancelAll(const SceneObject& object) {
    for (Entry& e : entries_)
        if (e.target.id() == object.handle()) e.done = true;
}

size_t TweenService::activeCount() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.done && e.target && !e.target->isDestroyed()) ++n;
    return n;
}

TweenService::Entry* TweenService::Find(uint32_t id) {
    // A done entry counts as missing even while it is still in the list.
    for (Entry& e : entries_)
        if (e.id == id) return e.done ? nullptr : &e;
    return nullptr;
}

const TweenService::Entry* TweenService::Find(uint32_t id) const {
    return const_cast<TweenService*>(this)->Find(id);
}

// The duration must be above 0; AfterSequences finishes the others without sampling. Clamping
// covers a `local` slightly below 0 that passed the time tolerance.
Vec3 TweenService::Sample(const Entry& e, double local) {
    const double phase = std::max(0.0, local) / e.duration;
    if (!e.pingPong) return Lerp(e.from, e.to, EaseValue(e.ease, static_cast<float>(phase)));
    // Even legs go out, odd legs come back; each leg is eased by itself.
    const double leg = std::floor(phase);
    // With a duration of 2 and `local` at 3, the phase is 1.5: leg 1 is half done, OutQuad gives
    // 0.75, and the value is three quarters of the way back from `to` to `from`.
    const float t = EaseValue(e.ease, static_cast<float>(phase - leg));
    return std::fmod(leg, 2.0) >= 1.0 ? Lerp(e.to, e.from, t) : Lerp(e.from, e.to, t);
}

void TweenService::AfterSequences() {
    if (!runtime_ || entries_.empty()) return;
    const double now = runtime_->time().time;
    // Tweens started by a completion call wait for the next frame's step.
    const size_t n = entries_.size();
    // Indices survive a completion call that grows `entries_`, where iterators would not. For the
    // same reason `e` must not be used after fn().
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.done) continue;
        SceneObject* o = e.target.get();
        if (!o || o->isDestroyed()) {
            e.done = true;
            continue;
        }
        const double local = now - e.start - e.delay;
        if (local + kTimeEpsilon < 0) continue;  // still waiting out its delay
        // The start value is read when the delay is over, not in Start, so changes made to the
        // object meanwhile are respected.
        if (!e.begun) {
            e.begun = true;
            e.from = ReadProperty(*o, e.property);
        }
        // A ping-pong tween with a positive duration never finishes here; it runs until it is
        // cancelled, replaced or loses its object.
        const bool finished =
            e.duration <= 0 || (!e.pingPong && local + kTimeEpsilon >= e.duration);
        if (!finished) {
            WriteProperty(*o, e.property, Sample(e, local));
            continue;
        }
        // Marked before the completion call, so inside it the tween's own handle is already
        // inactive.
        e.done = true;
        // Finished: the target exactly, then the completion call, which may start tweens (and
        // so move `entries_`).
        WriteProperty(*o, e.property, e.to);
        if (e.onComplete) {
            // Moved to a local first: the entry may be relocated while the function is running.
            auto fn = std::move(e.onComplete);
            fn();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

// A runtime without the service gets one shared inert instance, so callers can chain calls without
// testing for null.
TweenService& Tweens(Component& component) {
    if (auto* s = component.runtime().System<TweenService>()) return *s;
    static TweenService inert{TweenService::InertTag{}};
    return inert;
}

}  // namespace parkade
