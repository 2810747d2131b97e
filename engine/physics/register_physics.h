#pragma once
// Adds the physics component types to the global type registry (scene files name them).
namespace parkade {
void RegisterPhysicsComponents();
}
