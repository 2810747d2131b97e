#pragma once
// The interface router and the draw list keep a flattened copy of each canvas tree. Any change
// that can alter that copy (an interface object switched on or off, a rect, image, text or
// canvas created, enabled, disabled or destroyed) bumps this counter, and the copy is rebuilt
// before its next use. One counter for the process: a bump from another runtime only costs a
// rebuild.
#include <cstdint>

namespace parkade {

uint64_t UiTreeVersion();
void MarkUiTreeChanged();

}  // namespace parkade
