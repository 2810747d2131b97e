/*
 * Raises the level controller's GameOver flag on contact and leaves the ending itself to the
 * controller's next per-frame step.
 */
#include "game/level/game_over_triger.h"

#include "engine/physics/collider.h"

namespace parkade {

void GameOverTriger::TriggerEnter(Collider& other) {
    if (other.object().tag() != "GameOver") return;
    if (GameManager* manager = gameManager.get()) manager->GameOver = true;
}

void GameOverTriger::Reflect(TypeBuilder<GameOverTriger>& t) {
    t.field("gameManager", &GameOverTriger::gameManager);
}

}  // namespace parkade
