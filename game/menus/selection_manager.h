#pragma once
// The menu scene's three screens, exactly one of them on: which one it opens on, and the
// switches between them that go through the ad facade.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class SelectionManager : public Component {
public:
    static constexpr std::string_view kTypeName = "SelectionManager";

    Ref<SceneObject> mainMenu;
    Ref<SceneObject> vehicleSelection;
    Ref<SceneObject> levelSelection;

    // "State" = "LevelSelection" (exactly) opens level selection, anything else the main menu.
    void FirstFrame() override;

    void showMainMenu();          // banner one first
    void showVehicleSelection();  // no advert
    void showLevelSelection();    // an interstitial first

    static void Reflect(TypeBuilder<SelectionManager>& t);
};

// Switches `from` off and `to` on, for the screens' own hand-overs.
void SwitchScreen(const Ref<SceneObject>& from, const Ref<SceneObject>& to);

}  // namespace parkade
