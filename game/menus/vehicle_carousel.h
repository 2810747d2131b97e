#pragma once
// The vehicle-selection screen until the shop takes it over: the vehicles are shown one at a
// time (on the showroom's turntable), browsed with the arrows on screen, the Left and Right keys
// or the d-pad; Next stores the shown vehicle's number under "Vehicle" and hands over to level
// selection, Back to the main menu. Every vehicle can be driven.
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class VehicleCarousel : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleCarousel";

    Ref<SceneObject> mainMenu;
    Ref<SceneObject> levelSelection;
    std::vector<Ref<SceneObject>> Vehicles;  // entry 0 is vehicle 1
    std::vector<std::string> vehicleNames;   // shown under the vehicle, same order
    Ref<Text> nameText;                      // may be unset
    Ref<Text> countText;                     // "2 / 6"; may be unset
    int32_t selectedVehicle = 0;

    void NextVehicle();
    void PreviousVehicle();
    void Next();
    void Back();

    void FirstFrame() override;
    void Frame() override;  // Return, Left, Right (and the d-pad) while the screen is on

    static void Reflect(TypeBuilder<VehicleCarousel>& t);

private:
    void Show(int32_t index);
};

}  // namespace parkade
