#pragma once
// Adds the vehicle package's component types to the global type registry.
namespace parkade {
void RegisterVehiclePackage();
}
