/*
 * Copies the vehicle's position in the after-frame step, once the vehicle has moved; with no
 * vehicle the object stays where it is.
 */
#include "game/level/move_with_player.h"

namespace parkade {

void MoveWithPlayer::AfterFrame() {
    const GameManager* manager = gameManager.get();
    if (!manager) return;
    if (const SceneObject* vehicle = manager->vehicle.get())
        object().SetPosition(vehicle->position());
}

void MoveWithPlayer::Reflect(TypeBuilder<MoveWithPlayer>& t) {
    t.field("gameManager", &MoveWithPlayer::gameManager);
}

}  // namespace parkade
