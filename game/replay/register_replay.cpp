#include "game/replay/register_replay.h"

#include "game/replay/attempt_recorder.h"

namespace parkade {

void RegisterReplayComponents() { TypeRegistry::Global().Add<AttemptRecorder>(); }

}  // namespace parkade
