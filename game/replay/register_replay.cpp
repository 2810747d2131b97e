/*
 * Enters the replay components in the global type registry, one Add for each type; a further
 * component needs its own line here to be registered with them.
 */
#include "game/replay/register_replay.h"

#include "game/replay/attempt_recorder.h"
#include "game/replay/ghost_car.h"
#include "game/replay/replay_button.h"
#include "game/replay/replay_cameras.h"
#include "game/replay/replay_controls.h"

namespace parkade {

void RegisterReplayComponents() {
    TypeRegistry::Global().Add<AttemptRecorder>();
    TypeRegistry::Global().Add<GhostCar>();
    TypeRegistry::Global().Add<ReplayButton>();
    TypeRegistry::Global().Add<ReplayControls>();
    TypeRegistry::Global().Add<ReplayCameras>();
}

}  // namespace parkade
