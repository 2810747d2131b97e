/*
 * Compares the entering collider's tag with the scene's tagName and deactivates the whole object
 * on an exact match.
 */
#include "game/level/hide_object.h"

#include "engine/physics/collider.h"

namespace parkade {

void HideObject::TriggerEnter(Collider& other) {
    if (other.object().tag() == tagName) object().SetActive(false);
}

void HideObject::Reflect(TypeBuilder<HideObject>& t) {
    t.field("tagName", &HideObject::tagName);
}

}  // namespace parkade
