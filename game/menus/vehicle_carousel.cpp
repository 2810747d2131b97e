/*
 * Browses the vehicles and passes the choice on. Keys, d-pad and the reflected button methods all
 * end in Show, which alone changes selectedVehicle and updates the models and texts to match. Next
 * and Back switch this screen off and the following one on.
 */
#include "game/menus/vehicle_carousel.h"

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"
#include "game/ui/object_groups.h"

namespace parkade {

void VehicleCarousel::FirstFrame() {
    // selectedVehicle can be set by the scene; Show brings a value outside the list into range.
    Show(selectedVehicle);
}

void VehicleCarousel::Frame() {
    const Input& input = runtime().input();
    const int8_t pad = input.Gamepad().navigateX;
    // One action per frame: Return wins over browsing, and right wins over left.
    if (input.GetKeyDown(Key::Return))
        Next();
    else if (input.GetKeyDown(Key::Right) || pad > 0)
        NextVehicle();
    else if (input.GetKeyDown(Key::Left) || pad < 0)
        PreviousVehicle();
}

void VehicleCarousel::NextVehicle() {
    Show(selectedVehicle + 1);
}

void VehicleCarousel::PreviousVehicle() {
    Show(selectedVehicle - 1);
}

// Browsing wraps around: six vehicles are few enough to go round.
void VehicleCarousel::Show(int32_t index) {
    const auto n = static_cast<int32_t>(Vehicles.size());
    // An empty list would make the remainder below divide by zero.
    if (n == 0) return;
    // In C++ the remainder of -1 by 6 is -1, so n is added before the second remainder: -1 gives
    // 5, and 6 gives 0.
    selectedVehicle = ((index % n) + n) % n;
    SetAllActive(Vehicles, false);
    if (const Ref<SceneObject>& v = Vehicles[static_cast<size_t>(selectedVehicle)]) v->SetActive(true);
    // A vehicle without a name clears the label, so the previous vehicle's name does not stay.
    if (Text* t = nameText.get())
        t->SetText(static_cast<size_t>(selectedVehicle) < vehicleNames.size()
                       ? vehicleNames[static_cast<size_t>(selectedVehicle)]
                       : std::string());
    if (Text* t = countText.get())
        t->SetText(std::to_string(selectedVehicle + 1) + " / " + std::to_string(n));
}

void VehicleCarousel::Next() {
    // Stored counting from 1, so index 0 is saved as 1, and before level selection is switched on,
    // so that screen can already read it.
    runtime().prefs().SetInt(pref_keys::kVehicle, selectedVehicle + 1);
    object().SetActive(false);
    if (levelSelection) levelSelection->SetActive(true);
}

void VehicleCarousel::Back() {
    object().SetActive(false);
    if (mainMenu) mainMenu->SetActive(true);
}

void VehicleCarousel::Reflect(TypeBuilder<VehicleCarousel>& t) {
    t.field("mainMenu", &VehicleCarousel::mainMenu);
    t.field("levelSelection", &VehicleCarousel::levelSelection);
    t.field("Vehicles", &VehicleCarousel::Vehicles);
    t.field("vehicleNames", &VehicleCarousel::vehicleNames);
    t.field("nameText", &VehicleCarousel::nameText);
    t.field("countText", &VehicleCarousel::countText);
    t.field("selectedVehicle", &VehicleCarousel::selectedVehicle);
    t.method("NextVehicle", &VehicleCarousel::NextVehicle);
    t.method("PreviousVehicle", &VehicleCarousel::PreviousVehicle);
    t.method("Next", &VehicleCarousel::Next);
    t.method("Back", &VehicleCarousel::Back);
}

}  // namespace parkade
