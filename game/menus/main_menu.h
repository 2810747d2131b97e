#pragma once
// The main-menu screen: reports itself to analytics once, and hands over to vehicle selection
// on its button or on Return.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class MainMenu : public Component {
public:
    static constexpr std::string_view kTypeName = "MainMenu";

    Ref<SceneObject> loading;  // may be unset
    Ref<SceneObject> vehicleSelection;

    void Next();

    void FirstFrame() override;
    // Runs only while the screen is on; a screen switched on by this frame's key press makes
    // its first key test in the next frame, so one press moves one screen.
    void Frame() override;

    static void Reflect(TypeBuilder<MainMenu>& t);
};

}  // namespace parkade
