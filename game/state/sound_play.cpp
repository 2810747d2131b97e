/*
 * Forwards to the source's own Play; an unset handle is skipped here.
 */
#include "game/state/sound_play.h"

namespace parkade {

void PlaySound(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->Play();
}

}  // namespace parkade
