#pragma once
// An arrow at the edge of the screen that points to the goal of the level in play (its bay, or
// its finish line when it has no bay) while the goal is out of the main camera's view, and is
// hidden while the goal is on screen. A goal behind the camera gets an arrow at the bottom edge,
// leaning to the side the goal is on, so the way to turn is plain.
//
// Sits on an interface object that covers the screen; `arrow` is a child image drawn pointing up
// at rotation 0, anchored at its parent's centre. It is placed on the edge, `margin` reference
// units in (enough to clear the driving controls at the sides), and turned to point along the
// goal's direction on screen. It stays hidden while the car in play is at the goal, where a
// camera pulled in close or looking down may have the goal's point just out of view.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class GameManager;
class RectTransform;

class GoalArrow : public Component {
public:
    static constexpr std::string_view kTypeName = "GoalArrow";

    Ref<GameManager> gameManager;
    Ref<RectTransform> arrow;
    Vec2 margin{260, 170};  // reference units from the screen's sides and top/bottom to its centre
    float arrivedDistance = 5;  // m from the goal, in the ground plane: the car is there
    float goalHeight = 1;       // m above the goal's origin: the point looked for

    // Whether the last frame put the arrow up.
    bool showing() const { return showing_; }

    void AfterFrame() override;

    static void Reflect(TypeBuilder<GoalArrow>& t);

private:
    SceneObject* Goal();
    void Show(bool on);

    Ref<SceneObject> goal_;
    Ref<RectTransform> area_;  // this object's rectangle: where the arrow may go
    bool searched_ = false;
    bool showing_ = false;
};

}  // namespace parkade
