#pragma once
// The level-selection screen, paged variant: the level buttons are spread over page objects and
// gathered page by page into one list. Each button is bound to LevelButtonClicked in the scene.
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class LevelSelectionPageType : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelSelectionPageType";

    Ref<SceneObject> vehicleSelection;
    Ref<SceneObject> LevelLockDiaogue;  // carries a Dialogue
    Ref<SceneObject> TooBigDialogue;    // carries a Dialogue; may be unset
    Ref<SceneObject> Loading;           // may be unset
    std::vector<Ref<SceneObject>> Pages;
    std::vector<Ref<SceneObject>> Levels;

    // A locked level opens the level-locked window, a level too big for the stored vehicle the
    // too-big window; any other is stored and started.
    void LevelButtonClicked(Ref<SceneObject> mObj);
    // Starts whatever "Level" holds: no lock test, nothing stored.
    void Next();
    void Back();
    void UnlockLevel();  // again, from the copy taken on the first frame

    void FirstFrame() override;
    // Each showing marks the levels the vehicle chosen just before is too big for.
    void Enabled() override;

    int32_t selectedLevel() const { return SelectedLevel; }

    static void Reflect(TypeBuilder<LevelSelectionPageType>& t);

private:
    void ShowFits();

    [[maybe_unused]] float animationSpeed = 0.1f;  // seconds; no operation here uses it
    int32_t totalLevels = 0;
    int32_t UnlockedLevels = 0;
    int32_t SelectedLevel = 0;
};

// The number of direct children of all pages together.
int32_t countLevels(const std::vector<Ref<SceneObject>>& mPages);
// The children of the first page in order, then those of the second, and so on.
void populateArrayWithPages(std::vector<Ref<SceneObject>>& mArray,
                            const std::vector<Ref<SceneObject>>& mPages);

}  // namespace parkade
