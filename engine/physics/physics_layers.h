#pragma once
// Collision groups. Every collision object sits in one group; queries name the groups they see.
// Triggers live in their own group so that wheel rays, camera probes and solid contacts never
// mistake a trigger volume for ground or wall.
#include <cstdint>

namespace parkade {

namespace PhysicsLayer {
inline constexpr uint32_t kStatic = 1u << 0;   // colliders with no body above them
inline constexpr uint32_t kBody = 1u << 1;     // dynamic and kinematic bodies
inline constexpr uint32_t kTrigger = 1u << 2;  // trigger volumes, on a body or not
inline constexpr uint32_t kSolid = kStatic | kBody;
}  // namespace PhysicsLayer

}  // namespace parkade
