/*
 * Compares the entering collider's tag with tagName and, on an exact match, has the runtime
 * destroy the owning object.
 */
#include "game/level/destroy_object.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"

namespace parkade {

void DestroyObject::TriggerEnter(Collider& other) {
    if (other.object().tag() == tagName) runtime().Destroy(object());
}

void DestroyObject::Reflect(TypeBuilder<DestroyObject>& t) {
    t.field("tagName", &DestroyObject::tagName);
}

}  // namespace parkade
