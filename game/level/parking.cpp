/*
 * Swaps the bay marker and the progress bar by switching their objects on and off. The bar's own
 * Enabled and Disabled start and reset the fill, so no progress is kept here.
 */
#include "game/level/parking.h"

#include "engine/physics/collider.h"
#include "game/level/progress_bar.h"

namespace parkade {

void Parking::TriggerEnter(Collider& other) {
    if (other.object().tag() != "Car") return;
    // Either reference may be empty; the other object is still switched.
    if (parkingPoint) parkingPoint->SetActive(false);
    if (progressBar) progressBar->SetActive(true);
}

void Parking::TriggerExit(Collider& other) {
    if (other.object().tag() != "Car") return;
    if (parkingPoint) parkingPoint->SetActive(true);
    if (progressBar) progressBar->SetActive(false);
}

void Parking::Reflect(TypeBuilder<Parking>& t) {
    t.field("parkingPoint", &Parking::parkingPoint);
    t.field("progressBar", &Parking::progressBar);
}

void RegisterParkingComponents() {
    TypeRegistry::Global().Add<Parking>();
    TypeRegistry::Global().Add<ProgressBar>();
}

}  // namespace parkade
