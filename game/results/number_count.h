#pragma once
// The count that TextEffects and SlidingNumber run on a label: linear in frame time, covering the
// whole distance in 1 / rate seconds and landing exactly on the target.
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace parkade {

// One frame's step. Returns false, writing nothing, once `current` equals `desired`: the count
// has landed and its component removes itself. Otherwise moves `current` towards `desired` by
// dt x rate x |desired - initial|, stopping on the target, and writes it to the label rounded to
// a whole number, halves away from zero ("0" format).
bool StepCount(float& current, float initial, float desired, float rate, float dt,
               const Ref<Text>& label);

}  // namespace parkade
