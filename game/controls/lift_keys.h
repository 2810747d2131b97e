#pragma once
// Keys and a game controller for the forklift's fork, beside its on-screen buttons: R (or the
// d-pad's up) raises it while held, F (or the d-pad's down) lowers it. Only the presses and
// releases are passed on, so a held on-screen button is not let go by an idle key.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/fork_lift.h"

namespace parkade {

class LiftKeys : public Component {
public:
    static constexpr std::string_view kTypeName = "LiftKeys";

    Ref<ForkLift> forkLift;

    void Frame() override;
    void Disabled() override;
    static void Reflect(TypeBuilder<LiftKeys>& t);

private:
    bool raising_ = false, lowering_ = false;  // held by the keys or the d-pad last frame
};

}  // namespace parkade
