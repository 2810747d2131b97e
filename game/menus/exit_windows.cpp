/*
 * Both components poll Escape in their Frame and open a window through one shared helper. Their
 * buttons reach the same methods by the names registered in Reflect, so key and button take the
 * same path.
 */
#include "game/menus/exit_windows.h"

#include "engine/core/runtime.h"
#include "game/ads/ads.h"
#include "game/ui/dialogue.h"

namespace parkade {
namespace {
// An unset window, or an object without a Dialogue component, is passed over silently.
void Open(const Ref<SceneObject>& window) {
    if (window)
        if (auto* d = window->GetComponent<parkade::Dialogue>()) d->ShowDialogue();
}
}  // namespace

void ExitGame::Frame() {
    if (runtime().input().GetKeyDown(Key::Escape)) ShowExitDialogue();
}

void ExitGame::ShowExitDialogue() {
    // Inside this class the name means the field, not the component class declared after it.
    Open(ExitDialogue);
}

void ExitGame::Exit() {
    runtime().RequestQuit();
}

void ExitGame::Reflect(TypeBuilder<ExitGame>& t) {
    t.field("ExitDialogue", &ExitGame::ExitDialogue);
    t.method("ShowExitDialogue", &ExitGame::ShowExitDialogue);
    t.method("Exit", &ExitGame::Exit);
}

void ExitDialogue::Frame() {
    if (runtime().input().GetKeyUp(Key::Escape)) ShowExitDialogue();
}

void ExitDialogue::ShowExitDialogue() {
    // Without an Ads instance the window still opens.
    if (Ads* ads = Ads::instance(runtime())) ads->showVideoInterstitial();
    Open(Dialogue);
}

void ExitDialogue::Exit() {
    runtime().RequestQuit();
}

void ExitDialogue::Reflect(TypeBuilder<ExitDialogue>& t) {
    t.field("Dialogue", &ExitDialogue::Dialogue);
    t.method("ShowExitDialogue", &ExitDialogue::ShowExitDialogue);
    t.method("Exit", &ExitDialogue::Exit);
}

}  // namespace parkade
