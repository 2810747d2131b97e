/*
 * Hands a finished attempt's recording to the ReplayRequests service, where it waits to be taken;
 * asking again before then replaces it.
 */
#include "game/replay/replay_button.h"

#include "engine/core/runtime.h"
#include "game/replay/attempt_recorder.h"
#include "game/replay/replay_requests.h"

namespace parkade {

void ReplayButton::Watch() {
    const AttemptRecorder* r = recorder.get();
    if (!r || !r->finished()) {
        runtime().log().Write("Replay: there is no finished attempt to watch");
        return;
    }
    // Ask takes the run by value, so the recorder keeps its own.
    runtime().GetService<ReplayRequests>().Ask(r->recording());
}

void ReplayButton::Reflect(TypeBuilder<ReplayButton>& t) {
    t.field("recorder", &ReplayButton::recorder);
    t.method("Watch", &ReplayButton::Watch);
}

}  // namespace parkade
