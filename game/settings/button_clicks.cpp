/*
 * Gathers the buttons once, on creation, and gives each a click listener; a button added later
 * gets none.
 */
#include "game/settings/button_clicks.h"

#include "engine/ui/button.h"

namespace parkade {

void ButtonClicks::Created() {
    for (Button* button : object().GetComponentsInChildren<Button>(true))
        button->onClick.AddListener([sound = clickSound] {
            // Resolved at each click, so an unset source simply makes no sound.
            if (AudioSource* s = sound.get()) s->PlayOneShot();
        });
}

void ButtonClicks::Reflect(TypeBuilder<ButtonClicks>& t) {
    t.field("clickSound", &ButtonClicks::clickSound);
}

}  // namespace parkade
