#pragma once

namespace parkade {

// Adds the level controller, the level record and the vehicle and scenery behaviours to
// TypeRegistry::Global().
void RegisterLevelComponents();

}  // namespace parkade
