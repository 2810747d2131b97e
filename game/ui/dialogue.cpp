/*
 * Switches a window's root and its two optional transition objects, leaving the root's switch-off
 * after a close to a scheduled setDefault.
 */
#include "game/ui/dialogue.h"

namespace parkade {

void Dialogue::ShowDialogue() {
    object().SetActive(true);
    if (HideTransition) HideTransition->SetActive(false);
    if (ShowTransition) ShowTransition->SetActive(true);
}

void Dialogue::HideDialogue() {
    if (HideTransition) HideTransition->SetActive(true);
    if (ShowTransition) ShowTransition->SetActive(false);
    Schedule(animationSpeed, &Dialogue::setDefault);
}

// Leaves the transition objects as they are; the next ShowDialogue sets both again.
void Dialogue::setDefault() {
    object().SetActive(false);
}

void Dialogue::Reflect(TypeBuilder<Dialogue>& t) {
    t.field("HideTransition", &Dialogue::HideTransition);
    t.field("ShowTransition", &Dialogue::ShowTransition);
    t.method("ShowDialogue", &Dialogue::ShowDialogue);
    t.method("HideDialogue", &Dialogue::HideDialogue);
    t.method("setDefault", &Dialogue::setDefault);
}

}  // namespace parkade
