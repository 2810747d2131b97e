#pragma once
// A barrier that lifts its arm while the vehicle's "Body Collider" is in its volume: "Barrier
// Open" on entry, "Barrier Close" on exit, played on the animation player of its own object.
#include <string_view>

#include "engine/anim/animation_player.h"
#include "engine/core/scene_object.h"

namespace parkade {

class Barrier : public Component {
public:
    static constexpr std::string_view kTypeName = "Barrier";

    void FirstFrame() override;
    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;

private:
    Ref<AnimationPlayer> animation;  // found on the first frame
};

}  // namespace parkade
