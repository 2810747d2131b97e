#pragma once
namespace parkade {
// The settings windows and the scene's sound switch.
void RegisterSettingsComponents();
}  // namespace parkade
