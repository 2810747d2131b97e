/*
 * Polls the level's flag and, once it is up, gives the orbit camera its target before switching
 * its object on, then disables itself to end the polling.
 */
#include "game/controls/level_complete_camera.h"

namespace parkade {

void LevelCompleteCamera::Frame() {
    const GameManager* gm = gameManager.get();
    CameraRotate* orbit = orbitCamera.get();
    if (!gm || !orbit || !gm->LevelComplete) return;
    orbit->TargetLookAt = gm->vehicle;
    orbit->object().SetActive(true);
    SetEnabled(false);
}

void LevelCompleteCamera::Reflect(TypeBuilder<LevelCompleteCamera>& t) {
    t.field("gameManager", &LevelCompleteCamera::gameManager);
    t.field("orbitCamera", &LevelCompleteCamera::orbitCamera);
}

}  // namespace parkade
