#pragma once

namespace parkade {

// Adds the window and bar components to TypeRegistry::Global().
void RegisterGameUiComponents();

}  // namespace parkade
