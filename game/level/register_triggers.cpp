/*
 * Registers the course's trigger components in one call, together with the animation types.
 * Parking is a trigger too but is not among them: RegisterParkingComponents adds it.
 */
#include "game/level/register_triggers.h"

#include "engine/anim/animation_player.h"
#include "engine/core/type_info.h"
#include "game/level/barrier.h"
#include "game/level/check_point.h"
#include "game/level/destroy_object.h"
#include "game/level/finish_line.h"
#include "game/level/game_over_triger.h"
#include "game/level/hide_object.h"
#include "game/level/power_ups.h"
#include "game/level/show_motion.h"
#include "game/level/time_manager.h"

namespace parkade {

void RegisterTriggerComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    // The animation types come in through the engine's own function, not through Add lines here.
    RegisterAnimComponents();
    r.Add<FinishLine>();
    r.Add<GameOverTriger>();
    r.Add<Barrier>();
    r.Add<PowerUps>();
    r.Add<HideObject>();
    r.Add<DestroyObject>();
    r.Add<ShowMotion>();
    r.Add<TimeManager>();
    r.Add<CheckPoint>();
    r.Add<CheckPointManager>();
}

}  // namespace parkade
