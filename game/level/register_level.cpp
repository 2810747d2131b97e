/*
 * Enters the level's controller, record, vehicle and scenery types in the one global registry.
 * Triggers, parking and parking help have registration functions of their own, so a new level
 * component needs an Add line in whichever of these fits it.
 */
#include "game/level/register_level.h"

#include "engine/core/type_info.h"
#include "game/level/base_behaviour.h"
#include "game/level/bus.h"
#include "game/level/car.h"
#include "game/level/end_of_level_rest.h"
#include "game/level/fork_lift.h"
#include "game/level/game_level.h"
#include "game/level/game_manager.h"
#include "game/level/ik_handling.h"
#include "game/level/lesson_panel.h"
#include "game/level/light_move.h"
#include "game/level/move_with_player.h"
#include "game/level/rotate_object.h"
#include "game/level/set_bike_textures.h"
#include "game/level/set_textures.h"
#include "game/level/vehicle.h"

namespace parkade {

// Takes no runtime or scene: it deals in types alone and creates no components.
void RegisterLevelComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<GameManager>();
    r.Add<GameLevel>();
    r.Add<Car>();
    r.Add<Vehicle>();
    r.Add<Bus>();
    r.Add<ForkLift>();
    r.Add<SetBikeTextures>();
    r.Add<SetTextures>();
    r.Add<MoveWithPlayer>();
    r.Add<LightMove>();
    r.Add<RotateObject>();
    r.Add<IKHandling>();
    r.Add<BaseBehaviour>();
    r.Add<LessonPanel>();
    r.Add<EndOfLevelRest>();
}

}  // namespace parkade
