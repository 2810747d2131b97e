#pragma once
// The forklift's mast: while the raise (lower) button is held the fork climbs (sinks) along its
// own vertical axis by speed x frame time per frame, until its local height passes 2.5 (-1).
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class ForkLift : public Component {
public:
    static constexpr std::string_view kTypeName = "ForkLift";
    static constexpr float kTop = 2.5f;
    static constexpr float kBottom = -1.0f;

    Ref<SceneObject> lifter;  // the fork
    float speed = 1;          // local units per second

    void Frame() override;

    // Bound to the lift buttons: true while held, false when let go.
    void lifterMoveUp(bool value);
    void lifterMoveDown(bool value);
    // The buttons as this frame's move read them.
    bool raising() const { return movedUp_; }
    bool lowering() const { return movedDown_; }

    static void Reflect(TypeBuilder<ForkLift>& t);

private:
    void MoveLifter(float step);

    bool up = false;
    bool down = false;
    bool movedUp_ = false, movedDown_ = false;
};

}  // namespace parkade
