/*
 * Each component schedules one delayed call on its first frame, using the delay that `time` holds
 * then. Both callbacks are also reflected, so they can be called by name before the delay is over.
 */
#include "game/ui/self_removal.h"

#include "engine/core/runtime.h"

namespace parkade {

void SelfDestroy::DestroyFunction() {
    runtime().Destroy(object());
}

void SelfDestroy::FirstFrame() {
    Schedule(time, &SelfDestroy::DestroyFunction);
}

void SelfDestroy::Reflect(TypeBuilder<SelfDestroy>& t) {
    t.field("time", &SelfDestroy::time);
    t.method("DestroyFunction", &SelfDestroy::DestroyFunction);
}

// The object is switched off, not destroyed, so it can be shown again.
void SelfHide::HideFunction() {
    object().SetActive(false);
}

void SelfHide::FirstFrame() {
    Schedule(time, &SelfHide::HideFunction);
}

void SelfHide::Reflect(TypeBuilder<SelfHide>& t) {
    t.field("time", &SelfHide::time);
    t.method("HideFunction", &SelfHide::HideFunction);
}

}  // namespace parkade
