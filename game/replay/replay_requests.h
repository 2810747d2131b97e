#pragma once
// Between a result window's Replay button and the game's host: the button leaves the attempt
// here, and the host, which owns the window, plays it as a watched replay in a game of its own
// while the level waits, untouched, at its result window.
#include <memory>
#include <utility>

#include "engine/core/typed_registry.h"
#include "game/replay/run_recording.h"

namespace parkade {

class ReplayRequests final : public Service {
public:
    void Ask(RunRecording run) { asked_ = std::make_shared<const RunRecording>(std::move(run)); }
    // The attempt asked for since the last call; null when none was.
    std::shared_ptr<const RunRecording> Take() { return std::exchange(asked_, nullptr); }

private:
    std::shared_ptr<const RunRecording> asked_;
};

}  // namespace parkade
