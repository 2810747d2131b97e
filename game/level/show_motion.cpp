/*
 * Filters trigger entries by the tag of the entering object and passes matching ones to the linked
 * TimeManager, if set.
 */
#include "game/level/show_motion.h"

#include "engine/physics/collider.h"

namespace parkade {

void ShowMotion::TriggerEnter(Collider& other) {
    if (other.object().tag() != "Car") return;
    if (TimeManager* manager = timeManager.get()) manager->DoSlowMotion();
}

void ShowMotion::Reflect(TypeBuilder<ShowMotion>& t) {
    t.field("timeManager", &ShowMotion::timeManager);
}

}  // namespace parkade
