#include "game/replay/register_replay.h"

#include "game/replay/attempt_recorder.h"
#include "game/replay/ghost_car.h"

namespace parkade {

void RegisterReplayComponents() {
    TypeRegistry::Global().Add<AttemptRecorder>();
    TypeRegistry::Global().Add<GhostCar>();
}

}  // namespace parkade
