/*
 * Picks the menu's opening screen from the stored state and switches between the three screens.
 * Each show method sets all three, so it works whichever was on before. SwitchScreen sets only the
 * two it is given and asks for no advert, so its caller must know which screen is on.
 */
#include "game/menus/selection_manager.h"

#include "engine/core/runtime.h"
#include "game/ads/ads.h"
#include "game/state/pref_keys.h"

namespace parkade {
namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void SwitchScreen(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
    // Off comes before on, so the two are not both on in between.
    SetActive(from, false);
    SetActive(to, true);
}

void SelectionManager::FirstFrame() {
    // Opening goes through the show methods, so it also asks for that screen's advert.
    if (runtime().prefs().GetString(pref_keys::kState) == "LevelSelection")
        showLevelSelection();
    else
        showMainMenu();
}

void SelectionManager::showMainMenu() {
    // Without an Ads instance the advert is skipped and the screens still switch.
    if (Ads* ads = Ads::instance(runtime())) ads->showAdmobBannerOne();
    SetActive(vehicleSelection, false);
    SetActive(levelSelection, false);
    SetActive(mainMenu, true);
}

void SelectionManager::showVehicleSelection() {
    SetActive(mainMenu, false);
    SetActive(levelSelection, false);
    SetActive(vehicleSelection, true);
}

void SelectionManager::showLevelSelection() {
    if (Ads* ads = Ads::instance(runtime())) ads->showAdmobInterstitial();
    SetActive(mainMenu, false);
    SetActive(vehicleSelection, false);
    SetActive(levelSelection, true);
}

void SelectionManager::Reflect(TypeBuilder<SelectionManager>& t) {
    t.field("mainMenu", &SelectionManager::mainMenu);
    t.field("vehicleSelection", &SelectionManager::vehicleSelection);
    t.field("levelSelection", &SelectionManager::levelSelection);
    t.method("showMainMenu", &SelectionManager::showMainMenu);
    t.method("showVehicleSelection", &SelectionManager::showVehicleSelection);
    t.method("showLevelSelection", &SelectionManager::showLevelSelection);
}

}  // namespace parkade
