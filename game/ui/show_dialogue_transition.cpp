/*
 * Starts one tween on creation that moves the body from whatever local height it has to 0.
 */
#include "game/ui/show_dialogue_transition.h"

#include "engine/tween/tween_service.h"

namespace parkade {

void ShowDialogueTransition::Created() {
    Tweens(*this).MoveLocalY(dialogueBody, 0, aniamtionTime);
}

void ShowDialogueTransition::Reflect(TypeBuilder<ShowDialogueTransition>& t) {
    t.field("dialogueBody", &ShowDialogueTransition::dialogueBody);
}

}  // namespace parkade
