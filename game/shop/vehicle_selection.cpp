/*
 * Runs the vehicle screen: input or an arrow button picks an index, Show makes that entry the only
 * visible one and fetches its VehicleData, and UpdateUI redraws arrows, detail panel, lock and Buy
 * button from it. selectedVehicle and Vehicle are the shared state, and both must be set before
 * UpdateUI runs. The unlock and upgrade scripts call UpdateUI after a purchase, and Next stores
 * the choice for play.
 */
#include "game/shop/vehicle_selection.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/shop/shop_rules.h"
#include "game/shop/store_manager.h"
#include "game/shop/vehicle_unlock.h"
#include "game/shop/vehicle_upgrade.h"
#include "game/state/pref_keys.h"

namespace parkade {
namespace {

// Stick deflection that counts as a push, in either direction.
constexpr float kStickPush = 0.5f;

}  // namespace

// An empty list has a last index of -1; the inner max lifts the upper bound to 0, because clamp
// needs its bounds in order.
void VehicleSelection::FirstFrame() {
    // A start value past the list would show nothing and leave the arrows stuck.
    selectedVehicle = std::clamp(selectedVehicle, 0, std::max(LastIndex(), 0));
    // The shop scripts are optional neighbours on the same object; one that is absent adds no
    // windows.
    if (const auto* unlock = GetComponent<VehicleUnlock>())
        windows_.insert(windows_.end(), {unlock->InsufficentCashDialogue,
                                         unlock->UnlockVehicleConfirmationDialogue});
    if (const auto* upgrade = GetComponent<VehicleUpgrade>())
        windows_.insert(windows_.end(), {upgrade->InsufficentGoldDialogue,
                                         upgrade->UpgradekVehicleConfirmationDialogue,
                                         upgrade->UnlockVehicleDialogue});
    if (const auto* store = GetComponent<StoreManager>())
        windows_.push_back(store->InsufficientCashDialogue);
    setLeftRightButtons(selectedVehicle, 0, LastIndex());
    Show(selectedVehicle);
}

void VehicleSelection::Frame() {
    const Input& input = runtime().input();
    const GamepadState& pad = input.Gamepad();
    // A push counts only on the frame that crosses the threshold: going from -0.2 to -0.6 browses
    // once, holding at -0.7 does nothing, and the stick must come back above -0.5 first.
    const bool stickLeft = pad.steer <= -kStickPush && lastStick_ > -kStickPush;
    const bool stickRight = pad.steer >= kStickPush && lastStick_ < kStickPush;
    // Updated before the window test, so a stick already held over when a window closes is not
    // taken for a new push.
    lastStick_ = pad.steer;
    if (AWindowIsOpen()) return;
    if (input.GetKeyDown(Key::Left) || pad.navigateX < 0 || stickLeft) LeftArrowButtonFunction();
    if (input.GetKeyDown(Key::Right) || pad.navigateX > 0 || stickRight) RightArrowButtonFunction();
    if (input.GetKeyDown(Key::Return)) Next();
}

bool VehicleSelection::AWindowIsOpen() const {
    // Unset windows count as closed, and so does one whose parent is switched off.
    return std::any_of(windows_.begin(), windows_.end(), [](const Ref<SceneObject>& w) {
        const SceneObject* o = w.get();
        return o && o->activeInHierarchy();
    });
}

// The neighbours are worked out in 64 bits: a driver may set any index at all.
void VehicleSelection::LeftArrowButtonFunction() {
    const int64_t previous = int64_t{selectedVehicle} - 1;
    // Both ends are tested because the index may lie outside the list: with four vehicles and an
    // index of 10, the neighbour 9 is refused.
    if (previous < 0 || previous > LastIndex()) return;
    Show(static_cast<int32_t>(previous));
}

void VehicleSelection::RightArrowButtonFunction() {
    const int64_t next = int64_t{selectedVehicle} + 1;
    // An index of -1 steps to 0 and so finds its way back into the list, while -5 stays put.
    if (next < 0 || next > LastIndex()) return;
    Show(static_cast<int32_t>(next));
}

// Buys at once, without the confirmation window of VehicleUnlock.
void VehicleSelection::BuyVehicle() {
    VehicleData* vehicle = Vehicle.get();
    GameEconomy* economy = gameEconomy.get();
    if (!vehicle || !economy || !vehicle->info.VehicleLocked) return;
    // The price must be strictly below the cash, as in UpdateUI's test for the button: 500 cash
    // does not buy a vehicle priced at 500.
    if (!(vehicle->info.Price < economy->Earning)) return;
    runtime().log().Write("Purchased");
    economy->SubtractEarning(vehicle->info.Price);
    vehicle->UnlockVehicle();
    SetActive(Lock, false);
    SetActive(BuyButton, false);
}

void VehicleSelection::Next() {
    const VehicleData* vehicle = Vehicle.get();
    if (!vehicle || vehicle->info.VehicleLocked) return;
    // selectedVehicle can be written without going through Show, so the range is tested again
    // before it is stored.
    if (selectedVehicle < 0 || selectedVehicle > LastIndex()) return;
    // Vehicle numbers start at 1: index 2 is stored as 3.
    runtime().prefs().SetInt(pref_keys::kVehicle, selectedVehicle + 1);
    object().SetActive(false);
    SetActive(levelSelection, true);
}

void VehicleSelection::Back() {
    object().SetActive(false);
    SetActive(mainMenu, true);
}

// Redraws from the current state and changes no selection. Without a vehicle only the arrows are
// brought up to date.
void VehicleSelection::UpdateUI() {
    setLeftRightButtons(selectedVehicle, 0, LastIndex());
    if (VehicleDetail* detail = vehicleDetail.get()) detail->SetVehicleDetail(Vehicle);
    const VehicleData* vehicle = Vehicle.get();
    if (!vehicle) return;
    if (vehicle->info.VehicleLocked) {
        SetActive(Lock, true);
        const GameEconomy* economy = gameEconomy.get();
        SetActive(BuyButton, economy && vehicle->info.Price < economy->Earning);
    } else {
        SetActive(Lock, false);
        SetActive(BuyButton, false);
    }
}

// Hides the arrow that has nowhere to go. For an empty list max is -1, so both are hidden.
void VehicleSelection::setLeftRightButtons(int32_t number, int32_t min, int32_t max) {
    SetActive(leftButton, number > min);
    SetActive(rightButton, number < max);
}

void VehicleSelection::SwitchVehiclesOff() {
    for (const Ref<SceneObject>& v : Vehicles) SetActive(v, false);
}

// Switches everything off first, so an index outside the list leaves no vehicle visible.
void VehicleSelection::ShowOnly(int32_t index) {
    SwitchVehiclesOff();
    if (index >= 0 && index <= LastIndex()) SetActive(Vehicles[static_cast<size_t>(index)], true);
}

void VehicleSelection::Show(int32_t index) {
    selectedVehicle = index;
    ShowOnly(index);
    SceneObject* shown = index >= 0 && index <= LastIndex()
                             ? Vehicles[static_cast<size_t>(index)].get()
                             : nullptr;
    // Cleared when the index or the entry yields no object, so that buying and Next do not act on
    // the previous vehicle.
    Vehicle = shown ? shown->GetComponent<VehicleData>() : nullptr;
    UpdateUI();
}

// Vehicle is not registered, since Show derives it from the index.
void VehicleSelection::Reflect(TypeBuilder<VehicleSelection>& t) {
    t.field("mainMenu", &VehicleSelection::mainMenu);
    t.field("levelSelection", &VehicleSelection::levelSelection);
    t.field("Vehicles", &VehicleSelection::Vehicles);
    t.field("selectedVehicle", &VehicleSelection::selectedVehicle);
    t.field("gameEconomy", &VehicleSelection::gameEconomy);
    t.field("vehicleDetail", &VehicleSelection::vehicleDetail);
    t.field("leftButton", &VehicleSelection::leftButton);
    t.field("rightButton", &VehicleSelection::rightButton);
    t.field("Lock", &VehicleSelection::Lock);
    t.field("BuyButton", &VehicleSelection::BuyButton);
    t.method("LeftArrowButtonFunction", &VehicleSelection::LeftArrowButtonFunction);
    t.method("RightArrowButtonFunction", &VehicleSelection::RightArrowButtonFunction);
    t.method("BuyVehicle", &VehicleSelection::BuyVehicle);
    t.method("Next", &VehicleSelection::Next);
    t.method("Back", &VehicleSelection::Back);
    t.method("UpdateUI", &VehicleSelection::UpdateUI);
}

}  // namespace parkade
