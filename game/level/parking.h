#pragma once
// The parking bay's trigger volume: a vehicle part tagged "Car" entering it hides the bay marker
// and shows the progress bar; leaving shows the marker and hides the bar, which resets it.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class Parking : public Component {
public:
    static constexpr std::string_view kTypeName = "Parking";

    Ref<SceneObject> parkingPoint;  // the bay marker
    Ref<SceneObject> progressBar;   // carries the ProgressBar

    // Every entry and exit counts, one per "Car" collider: the first exit resets the bar even
    // while another such collider of the vehicle is still inside.
    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;

    static void Reflect(TypeBuilder<Parking>& t);
};

// Adds Parking and ProgressBar to TypeRegistry::Global().
void RegisterParkingComponents();

}  // namespace parkade
