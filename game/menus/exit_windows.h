#pragma once
// The two ways to open the exit window: ExitGame as Escape (the phone's back key) goes down,
// ExitDialogue as it is released, with a video interstitial first. Exit quits at once; closing
// the window is its own buttons' job.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class ExitGame : public Component {
public:
    static constexpr std::string_view kTypeName = "ExitGame";

    Ref<SceneObject> ExitDialogue;  // carries a Dialogue

    void ShowExitDialogue();
    void Exit();

    void Frame() override;

    static void Reflect(TypeBuilder<ExitGame>& t);
};

class ExitDialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "ExitDialogue";

    Ref<SceneObject> Dialogue;  // the exit window, carrying a Dialogue

    void ShowExitDialogue();
    void Exit();

    void Frame() override;

    static void Reflect(TypeBuilder<ExitDialogue>& t);
};

}  // namespace parkade
