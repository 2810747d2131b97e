#pragma once

namespace parkade {

// Adds the parking help (the bay outline that turns green, the arrow to an off-screen goal) to
// TypeRegistry::Global().
void RegisterParkingHelpComponents();

}  // namespace parkade
