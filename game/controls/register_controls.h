#pragma once

namespace parkade {

// Adds the driving controls and cameras to TypeRegistry::Global().
void RegisterControlsComponents();

}  // namespace parkade
