#pragma once
namespace parkade {
class Runtime;
// The settings windows and the scene's sound switch.
void RegisterSettingsComponents();
// The player's stored key bindings and steering choices, put in place once the store is open.
void ApplyStoredControlSettings(Runtime& rt);
}  // namespace parkade
