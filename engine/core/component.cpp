/*
 * Forwards a component's scheduling and sequence requests to the runtime, passing the component
 * itself as owner. The runtime is reached through the owning object, so these calls need an
 * attached component.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

namespace parkade {

Component::~Component() = default;

Runtime& Component::runtime() const { return object_->runtime(); }

std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->name) : ""; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on || destroyPending_) return;
    enabled_ = on;
    // While the object is off, only the flag is stored and no hook runs here.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (on)
        runtime().EnableComponent(*this);
    else
        runtime().DisableComponent(*this);
}

void Component::Schedule(double delay, std::function<void()> fn) {
    // An interval of -1 marks a call that runs once; zero or more would repeat.
    runtime().AddCall(*this, delay, -1, std::move(fn));
}

void Component::ScheduleRepeating(double delay, double interval, std::function<void()> fn) {
    runtime().AddCall(*this, delay, interval, std::move(fn));
}

void Component::CancelScheduled() { runtime().CancelCalls(*this); }
bool Component::HasScheduled() const { return runtime().HasCalls(*this); }

SequenceId Component::StartSequence(Sequence seq) {
    return runtime().StartSequence(*this, std::move(seq));
}
void Component::StopSequence(SequenceId id) { runtime().StopSequence(*this, id); }
void Component::StopAllSequences() { runtime().StopSequences(*this); }

}  // namespace parkade
