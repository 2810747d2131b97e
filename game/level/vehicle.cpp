/*
 * Compares the object's height with 0 every frame and only ever raises GameOver, never clears it.
 */
#include "game/level/vehicle.h"

namespace parkade {

void Vehicle::Frame() {
    if (object().position().y < 0 && gameManager) gameManager->GameOver = true;
}

void Vehicle::Reflect(TypeBuilder<Vehicle>& t) {
    t.field("gameManager", &Vehicle::gameManager);
}

}  // namespace parkade
