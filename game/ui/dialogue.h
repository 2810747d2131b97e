#pragma once
// Shows and hides a window: the root is switched on at once, and switched off a short, fixed
// delay of game time after a close so that the closing transition can be seen. Two optional
// transition objects are switched so that exactly one of them runs.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class Dialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "Dialogue";

    Ref<SceneObject> HideTransition;  // on while the window closes
    Ref<SceneObject> ShowTransition;  // on while the window is shown

    void ShowDialogue();
    // The root stays on, closing transition active, until the scheduled setDefault runs. A later
    // ShowDialogue does not cancel that call: the window still goes off when it runs.
    void HideDialogue();
    // Switches the root off, whatever happened since it was scheduled.
    void setDefault();

    static void Reflect(TypeBuilder<Dialogue>& t);

private:
    float animationSpeed = 0.1f;  // seconds from a close to the root going off, for every window
};

}  // namespace parkade
