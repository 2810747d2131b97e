#pragma once

namespace parkade {

// Adds the menu scene's components to the type registry.
void RegisterMenuComponents();

}  // namespace parkade
