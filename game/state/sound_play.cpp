#include "game/state/sound_play.h"

namespace parkade {

void PlaySound(const Ref<Component>& source) {
    // No sound-source component exists in the engine yet: nothing to start.
    (void)source;
}

}  // namespace parkade
