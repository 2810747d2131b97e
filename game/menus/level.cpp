/*
 * Connects one level button to its screen and keeps its lock and fit marks. A click runs from the
 * Button through ButtonClicked to the linked LevelSelection, if there is one. The lock lives in
 * three places that change together: the stored value, the lock picture and Locked. Fit is worked
 * out from tooBigFor on demand and never touches the lock.
 */
#include "game/menus/level.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/menus/level_selection.h"

namespace parkade {

void Level::Created() {
    levelButton = GetComponent<Button>();
    if (Button* b = levelButton.get()) {
        // The listener keeps a Ref and tests it at click time instead of holding a bare this.
        Ref<Level> self(*this);
        b->onClick.AddListener([self] {
            if (Level* l = self.get()) l->ButtonClicked();
        });
    }
    if (Text* label = LevelNoText.get()) label->SetText(std::to_string(LevelNo));
    // UnlockLevel and LockLevel use this as their storage key, so it must be set before either
    // runs.
    LevelName = object().name();
    if (LockImage) LockImage->SetActive(true);
}

void Level::ButtonClicked() {
    if (LevelSelection* screen = levelSelection.get()) screen->LevelButtonClicked(Ref<Level>(*this));
}

void Level::UnlockLevel() {
    runtime().prefs().SetInt(LevelName, 1);
    if (LockImage) LockImage->SetActive(false);
    Locked = false;
}

void Level::LockLevel() {
    runtime().prefs().SetInt(LevelName, 0);
    if (LockImage) LockImage->SetActive(true);
    Locked = true;
}

bool Level::Fits(int32_t vehicleNo) const {
    // With tooBigFor holding 3 and 4, vehicle 3 gives false and vehicle 2 true; an empty list fits
    // every vehicle.
    return std::find(tooBigFor.begin(), tooBigFor.end(), vehicleNo) == tooBigFor.end();
}

void Level::ShowFit(int32_t vehicleNo) {
    if (TooBigImage) TooBigImage->SetActive(!Fits(vehicleNo));
}

void Level::Reflect(TypeBuilder<Level>& t) {
    t.field("LevelNo", &Level::LevelNo);
    t.field("levelSelection", &Level::levelSelection);
    t.field("LevelNoText", &Level::LevelNoText);
    t.field("LockImage", &Level::LockImage);
    t.field("Locked", &Level::Locked);
    t.field("LevelName", &Level::LevelName);
    t.field("tooBigFor", &Level::tooBigFor);
    t.field("TooBigImage", &Level::TooBigImage);
    t.method("ButtonClicked", &Level::ButtonClicked);
    t.method("UnlockLevel", &Level::UnlockLevel);
    t.method("LockLevel", &Level::LockLevel);
}

}  // namespace parkade
