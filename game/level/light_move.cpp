/*
 * Starts one ping-pong tween on the first frame; no per-frame code follows.
 */
#include "game/level/light_move.h"

#include "engine/tween/tween_service.h"

namespace parkade {

void LightMove::FirstFrame() {
    Tweens(*this).MoveLocalX(object(), kTargetX, kLegSeconds).SetPingPong();
}

}  // namespace parkade
