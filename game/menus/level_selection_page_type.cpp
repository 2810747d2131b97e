/*
 * Runs the paged screen: the buttons of all pages become one flat list, which is then unlocked by
 * position and marked for the stored vehicle. A click passes the lock test, then the fit test, and
 * only then is the level stored and the game scene loaded. The unlock count is read once, on the
 * first frame, while the vehicle is read afresh for each marking and each click.
 */
#include "game/menus/level_selection_page_type.h"

#include "engine/core/runtime.h"
#include "game/menus/level.h"
#include "game/menus/level_buttons.h"
#include "game/menus/level_selection.h"
#include "game/state/pref_keys.h"
#include "game/ui/dialogue.h"

namespace parkade {

int32_t countLevels(const std::vector<Ref<SceneObject>>& mPages) {
    int32_t n = 0;
    for (const Ref<SceneObject>& page : mPages)
        if (page) n += static_cast<int32_t>(page->childCount());
    return n;
}

void populateArrayWithPages(std::vector<Ref<SceneObject>>& mArray,
                            const std::vector<Ref<SceneObject>>& mPages) {
    // Emptied first, so gathering again does not list the buttons twice.
    mArray.clear();
    // Unset pages leave no gap: with pages of 10 buttons, unset, and 10 buttons, the last page
    // starts at index 10. UnlockLevels counts these positions, so the order of pages and children
    // decides which buttons open.
    for (const Ref<SceneObject>& page : mPages)
        if (page)
            for (size_t i = 0; i < page->childCount(); ++i) mArray.emplace_back(page->child(i));
}

void LevelSelectionPageType::FirstFrame() {
    totalLevels = countLevels(Pages);
    Levels.reserve(static_cast<size_t>(totalLevels));
    populateArrayWithPages(Levels, Pages);
    UnlockedLevels = ReadUnlockedLevels(runtime().prefs());
    UnlockLevels(Levels, UnlockedLevels);
    ShowFits();
}

void LevelSelectionPageType::Enabled() {
    // Before the first frame has filled the list there is nothing to mark; FirstFrame then does it
    // itself.
    if (!Levels.empty()) ShowFits();
}

void LevelSelectionPageType::ShowFits() {
    // Vehicle 1 is assumed when none is stored. Each mark is switched on or off, so marks left
    // from a bigger vehicle disappear.
    const int32_t vehicle = runtime().prefs().GetInt(pref_keys::kVehicle, 1);
    for (const Ref<SceneObject>& o : Levels)
        if (o)
            if (Level* level = o->GetComponent<Level>()) level->ShowFit(vehicle);
}

void LevelSelectionPageType::LevelButtonClicked(Ref<SceneObject> mObj) {
    setArrayDefault(Levels);
    const Level* level = mObj ? mObj->GetComponent<Level>() : nullptr;
    if (level) SelectedLevel = level->LevelNo;
    // Tested before the fit, so a level that is both locked and too big opens only the
    // level-locked window.
    if (UnlockedLevels < SelectedLevel) {
        if (LevelLockDiaogue)
            if (Dialogue* d = LevelLockDiaogue->GetComponent<Dialogue>()) d->ShowDialogue();
        return;
    }
    if (level && !level->Fits(runtime().prefs().GetInt(pref_keys::kVehicle, 1))) {
        if (TooBigDialogue)
            if (Dialogue* d = TooBigDialogue->GetComponent<Dialogue>()) d->ShowDialogue();
        return;
    }
    // Written only after both tests, so a refused click leaves the previously stored level in
    // place. Next relies on this value being there.
    runtime().prefs().SetInt(pref_keys::kLevel, SelectedLevel);
    Next();
}

void LevelSelectionPageType::Next() {
    if (Loading) Loading->SetActive(true);
    LoadGamePlay(runtime(), Loading);
}

void LevelSelectionPageType::Back() {
    if (vehicleSelection) vehicleSelection->SetActive(true);
    object().SetActive(false);
}

void LevelSelectionPageType::UnlockLevel() {
    UnlockLevels(Levels, UnlockedLevels);
}

void LevelSelectionPageType::Reflect(TypeBuilder<LevelSelectionPageType>& t) {
    t.field("vehicleSelection", &LevelSelectionPageType::vehicleSelection);
    t.field("LevelLockDiaogue", &LevelSelectionPageType::LevelLockDiaogue);
    t.field("TooBigDialogue", &LevelSelectionPageType::TooBigDialogue);
    t.field("Loading", &LevelSelectionPageType::Loading);
    t.field("Pages", &LevelSelectionPageType::Pages);
    t.method("LevelButtonClicked", &LevelSelectionPageType::LevelButtonClicked);
    t.method("Next", &LevelSelectionPageType::Next);
    t.method("Back", &LevelSelectionPageType::Back);
    t.method("UnlockLevel", &LevelSelectionPageType::UnlockLevel);
}

}  // namespace parkade
