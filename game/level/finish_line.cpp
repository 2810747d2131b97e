/*
 * Hides the parent of the entering "Player" collider and raises LevelComplete, which
 * GameManager::Frame polls; without a manager only the hiding happens.
 */
#include "game/level/finish_line.h"

#include "engine/physics/collider.h"

namespace parkade {

void FinishLine::TriggerEnter(Collider& other) {
    SceneObject& entered = other.object();
    if (entered.tag() != "Player") return;
    if (SceneObject* parent = entered.parent()) parent->SetActive(false);
    if (GameManager* manager = gameManager.get()) manager->LevelComplete = true;
}

void FinishLine::Reflect(TypeBuilder<FinishLine>& t) {
    t.field("gameManager", &FinishLine::gameManager);
}

}  // namespace parkade
