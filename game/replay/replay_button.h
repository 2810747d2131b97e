#pragma once
// The Replay button of a result window: asks for the attempt just made to be watched.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class AttemptRecorder;

class ReplayButton : public Component {
public:
    static constexpr std::string_view kTypeName = "ReplayButton";

    Ref<AttemptRecorder> recorder;  // the level's, set by the scene

    // Nothing is asked for before the attempt has ended: a replay shows a whole attempt.
    void Watch();
    static void Reflect(TypeBuilder<ReplayButton>& t);
};

}  // namespace parkade
