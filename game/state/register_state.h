#pragma once

namespace parkade {

// Adds the economy and vehicle catalogue components to TypeRegistry::Global().
void RegisterGameStateComponents();

}  // namespace parkade
