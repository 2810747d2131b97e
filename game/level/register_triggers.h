#pragma once

namespace parkade {

// Adds the course triggers (finish line, fail zone, barrier, pick-ups, hiders, slow motion,
// check points) and the animation player they drive to TypeRegistry::Global().
void RegisterTriggerComponents();

}  // namespace parkade
