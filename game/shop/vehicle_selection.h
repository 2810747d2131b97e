#pragma once
// The vehicle-selection screen, which is also the shop: one vehicle on show at a time, browsed
// with the arrow buttons, the Left and Right keys or a controller's d-pad or stick; the lock
// overlay and a Buy button (shown only when the cash is strictly above the price) while it is
// locked; Next (also Return) takes an unlocked vehicle into play and opens level selection;
// Back returns to the main menu. While one of the shop's windows is open the keys are the
// window's: the vehicle behind it does not change.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/shop/vehicle_detail.h"
#include "game/state/game_economy.h"
#include "game/state/vehicle_data.h"

namespace parkade {

class VehicleSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleSelection";

    Ref<SceneObject> mainMenu;
    Ref<SceneObject> levelSelection;
    Ref<VehicleData> Vehicle;  // the vehicle on show; set by the component
    std::vector<Ref<SceneObject>> Vehicles;  // entry i is vehicle number i + 1
    int32_t selectedVehicle = 0;
    Ref<GameEconomy> gameEconomy;
    Ref<VehicleDetail> vehicleDetail;
    Ref<SceneObject> leftButton;
    Ref<SceneObject> rightButton;
    Ref<SceneObject> Lock;
    Ref<SceneObject> BuyButton;

    void FirstFrame() override;
    void Frame() override;

    void LeftArrowButtonFunction();
    void RightArrowButtonFunction();
    void BuyVehicle();
    void Next();
    void Back();
    void UpdateUI();

    static void Reflect(TypeBuilder<VehicleSelection>& t);

private:
    void setLeftRightButtons(int32_t number, int32_t min, int32_t max);
    void SwitchVehiclesOff();
    void ShowOnly(int32_t index);
    void Show(int32_t index);
    int32_t LastIndex() const { return static_cast<int32_t>(Vehicles.size()) - 1; }

    bool AWindowIsOpen() const;

    float lastStick_ = 0;  // the stick browses once per push past half way
    // The windows of the unlock, upgrade and gold-store scripts beside this one, found once.
    std::vector<Ref<SceneObject>> windows_;
};

}  // namespace parkade
