/*
 * Turns the "Body Collider" entering and leaving the trigger into two named animations. The player
 * is looked up once; if the object has none, both events do nothing.
 */
#include "game/level/barrier.h"

#include "engine/physics/collider.h"

namespace parkade {

void Barrier::FirstFrame() { animation = GetComponent<AnimationPlayer>(); }

void Barrier::TriggerEnter(Collider& other) {
    if (other.object().tag() != "Body Collider") return;
    if (AnimationPlayer* player = animation.get()) player->Play("Barrier Open");
}

void Barrier::TriggerExit(Collider& other) {
    if (other.object().tag() != "Body Collider") return;
    if (AnimationPlayer* player = animation.get()) player->Play("Barrier Close");
}

}  // namespace parkade
