#pragma once
// Slides a window's body to height 0 of its parent the first time its object comes to life.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class ShowDialogueTransition : public Component {
public:
    static constexpr std::string_view kTypeName = "ShowDialogueTransition";

    Ref<SceneObject> dialogueBody;

    // Created runs once per component, so later activations do not slide again.
    void Created() override;

    static void Reflect(TypeBuilder<ShowDialogueTransition>& t);

private:
    float aniamtionTime = 0.3f;  // seconds of the slide
};

}  // namespace parkade
