/*
 * Moves between screens by switching objects: Next turns this screen off and vehicle selection on,
 * whether it came from the button or from Return. The loading object, if set, is switched on
 * first.
 */
#include "game/menus/main_menu.h"

#include "engine/core/runtime.h"

namespace parkade {

void MainMenu::FirstFrame() {
    runtime().analytics().CustomEvent("Main Menu");
}

void MainMenu::Frame() {
    if (runtime().input().GetKeyDown(Key::Return)) Next();
}

void MainMenu::Next() {
    if (loading) loading->SetActive(true);
    object().SetActive(false);
    if (vehicleSelection) vehicleSelection->SetActive(true);
}

void MainMenu::Reflect(TypeBuilder<MainMenu>& t) {
    t.field("loading", &MainMenu::loading);
    t.field("vehicleSelection", &MainMenu::vehicleSelection);
    t.method("Next", &MainMenu::Next);
}

}  // namespace parkade
