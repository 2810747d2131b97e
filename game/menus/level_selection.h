#pragma once
// The level-selection screen, list variant: the level buttons are the children of one parent.
// A click reaches it through each button's Level; with a page controller, the level of the
// current page is the one started.
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class Dialogue;
class Level;
class PageController;

class LevelSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelSelection";

    Ref<SceneObject> mainMenu;  // not used by this screen's operations
    Ref<SceneObject> vehicleSelection;
    Ref<PageController> pageController;  // may be unset
    Ref<Dialogue> LevelLockDiaogue;
    Ref<SceneObject> Loading;  // may be unset
    Ref<SceneObject> LevelsParent;
    std::vector<Ref<SceneObject>> Levels;

    void LevelButtonClicked(Ref<Level> mlevel);
    // A locked level opens the level-locked window; an unlocked one is stored and started.
    void Next();
    void Back();

    void FirstFrame() override;
    void Frame() override;  // Return runs Next

    int32_t selectedLevel() const { return SelectedLevel; }
    int32_t unlockedLevels() const { return UnlockedLevels; }

    static void Reflect(TypeBuilder<LevelSelection>& t);

private:
    [[maybe_unused]] float animationSpeed = 0.1f;  // seconds; no operation here uses it
    int32_t UnlockedLevels = 0;
    int32_t SelectedLevel = 0;
};

// Loads "Game Play"; when that cannot start, the overlay the caller switched on goes off again.
void LoadGamePlay(Runtime& runtime, const Ref<SceneObject>& loading);

}  // namespace parkade
