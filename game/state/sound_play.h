#pragma once
// The one place where the game's scripts play a sound source set in the scene. Sources are held
// as plain component references so that scripts and scenes stay the same when the engine's sound
// source arrives; until then a play request is accepted and makes no sound.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace parkade {

// Plays `source` once from its start; an empty reference plays nothing.
void PlaySound(const Ref<Component>& source);

}  // namespace parkade
