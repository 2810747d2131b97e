#pragma once

namespace parkade {

// Adds the economy component to TypeRegistry::Global().
void RegisterGameStateComponents();

}  // namespace parkade
