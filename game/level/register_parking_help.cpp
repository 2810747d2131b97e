/*
 * Registers the bay outline and the goal arrow, apart from Parking and ProgressBar, which
 * RegisterParkingComponents adds.
 */
#include "game/level/register_parking_help.h"

#include "engine/core/type_info.h"
#include "game/level/bay_outline.h"
#include "game/level/goal_arrow.h"

namespace parkade {

void RegisterParkingHelpComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<BayOutline>();
    r.Add<GoalArrow>();
}

}  // namespace parkade
