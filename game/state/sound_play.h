#pragma once
// The one place where the game's scripts play a sound source set in the scene, so that how a
// script's sound starts (restart from the beginning, on the source's own voice) is decided once.
#include "engine/core/handle.h"
#include "engine/sound/audio_source.h"

namespace parkade {

// Plays `source` from its start; an unset source, or one whose object is off, plays nothing.
void PlaySound(const Ref<AudioSource>& source);

}  // namespace parkade
