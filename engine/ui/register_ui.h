#pragma once

namespace parkade {

// Adds every interface component type to TypeRegistry::Global() (scene files, bindings and the
// automation driver find them there by name).
void RegisterUiComponents();

}  // namespace parkade
