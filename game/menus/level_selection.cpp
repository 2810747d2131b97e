/*
 * Runs the list screen from gathering its buttons to loading the game. The first frame fills
 * Levels and unlocks as many as the stored count allows; after that a click or Return ends in
 * Next, which tests the lock, stores the level and starts the load. UnlockedLevels is a copy taken
 * on that first frame, and both lock tests compare against it.
 */
#include "game/menus/level_selection.h"

#include "engine/core/runtime.h"
#include "game/ads/ads.h"
#include "game/menus/level.h"
#include "game/menus/level_buttons.h"
#include "game/menus/page_navigation.h"
#include "game/state/pref_keys.h"
#include "game/ui/dialogue.h"

namespace parkade {

void LoadGamePlay(Runtime& runtime, const Ref<SceneObject>& loading) {
    // An unknown or broken scene is logged by the engine and the menu stays; take the
    // overlay away again so the player is not left behind it.
    if (!runtime.LoadScene("Game Play") && loading) loading->SetActive(false);
}

void LevelSelection::FirstFrame() {
    runtime().analytics().CustomEvent("Level Selection");
    // Level 1 stays chosen until a click or a page picks another, so Return has a level to start.
    SelectedLevel = 1;
    UnlockedLevels = ReadUnlockedLevels(runtime().prefs());
    // The list has to be filled first, because UnlockLevels walks it.
    populateArray(Levels, LevelsParent.get());
    UnlockLevels(Levels, UnlockedLevels);
}

void LevelSelection::Frame() {
    if (runtime().input().GetKeyDown(Key::Return)) Next();
}

void LevelSelection::LevelButtonClicked(Ref<Level> mlevel) {
    setArrayDefault(Levels);
    if (Level* level = mlevel.get()) SelectedLevel = level->LevelNo;
    // With 3 levels unlocked, level 3 passes and level 4 opens the window.
    if (UnlockedLevels < SelectedLevel) {
        if (Dialogue* d = LevelLockDiaogue.get()) d->ShowDialogue();
        return;
    }
    Next();
}

void LevelSelection::Next() {
    // Page indices count from 0, so page 0 means level 1. This replaces a clicked level too, which
    // is why the lock is tested again below.
    if (PageController* pages = pageController.get()) SelectedLevel = pages->selectedPageIndex + 1;
    if (UnlockedLevels < SelectedLevel) {
        if (Dialogue* d = LevelLockDiaogue.get()) d->ShowDialogue();
        return;
    }
    runtime().prefs().SetInt(pref_keys::kLevel, SelectedLevel);
    // Switched on before the load, since LoadGamePlay only takes it away again on failure.
    if (Loading) Loading->SetActive(true);
    if (Ads* ads = Ads::instance(runtime())) ads->hideAdmobBannerOne();
    LoadGamePlay(runtime(), Loading);
}

void LevelSelection::Back() {
    object().SetActive(false);
    if (vehicleSelection) vehicleSelection->SetActive(true);
}

void LevelSelection::Reflect(TypeBuilder<LevelSelection>& t) {
    t.field("mainMenu", &LevelSelection::mainMenu);
    t.field("vehicleSelection", &LevelSelection::vehicleSelection);
    t.field("pageController", &LevelSelection::pageController);
    t.field("LevelLockDiaogue", &LevelSelection::LevelLockDiaogue);
    t.field("Loading", &LevelSelection::Loading);
    t.field("LevelsParent", &LevelSelection::LevelsParent);
    t.method("Next", &LevelSelection::Next);
    t.method("Back", &LevelSelection::Back);
}

}  // namespace parkade
