#pragma once

namespace parkade {

// Adds DemoRoute and Autopilot to TypeRegistry::Global().
void RegisterDemoComponents();

}  // namespace parkade
