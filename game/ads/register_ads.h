#pragma once
namespace parkade {
// Adds the ad facade, both ad managers and the reward buttons to the type registry.
void RegisterAdsComponents();
}  // namespace parkade
