/*
 * Copies one vehicle's data into the widgets of the detail panel. VehicleSelection calls
 * SetVehicleDetail from its UpdateUI, so the panel is refilled after browsing and again after an
 * unlock or upgrade. The panel keeps no copy of the vehicle, so a change in the data shows only
 * after another call.
 */
#include "game/shop/vehicle_detail.h"

#include <string>

#include "game/shop/shop_rules.h"
#include "game/state/label_text.h"

namespace parkade {
namespace {

// Skips an unset label, which lets a scene leave out lines it does not show.
void SetLine(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->SetText(text);
}

// Hands over the raw stat value without scaling it; an unset bar is skipped.
void SetStat(const Ref<Bar>& bar, float value) {
    if (Bar* b = bar.get()) b->SetBarValue(value);
}

}  // namespace

void VehicleDetail::SetVehicleDetail(Ref<VehicleData> vehicleData) {
    const VehicleData* data = vehicleData.get();
    // With no vehicle the panel keeps what it last showed.
    if (!data) return;
    const VehicleInfo& info = data->info;
    if (Image* image = VehicleDetailImage.get()) image->SetSprite(data->VehicleDetailImage);
    SetLine(Layout, info.Layout);
    SetLine(Drive, info.Drive);
    SetLine(Engine, info.Engine);
    SetLine(Power, info.Power);
    SetLine(Torque, info.Torque);
    SetLine(Gear, info.Gear);
    SetLine(Weight, info.Weight);
    SetLine(Turbo, info.Turbo);
    SetStat(Bar1, info.Bar1);
    SetStat(Bar2, info.Bar2);
    SetStat(Bar3, info.Bar3);
    SetStat(Bar4, info.Bar4);
    SetStat(Bar5, info.Bar5);
    SetLine(VehicleNameText, info.VehicleName);
    SetNumberText(VehiclePriceText, info.Price);
    // The limit comes from the same constant the upgrade check uses, so two upgrades read "2/4"
    // and the label follows if the limit changes.
    SetLine(UpgradeNoText,
            std::to_string(info.UpgradeNo) + "/" + std::to_string(kUpgradesPerVehicle));
}

void VehicleDetail::Reflect(TypeBuilder<VehicleDetail>& t) {
    t.field("VehicleDetailImage", &VehicleDetail::VehicleDetailImage);
    t.field("Layout", &VehicleDetail::Layout);
    t.field("Drive", &VehicleDetail::Drive);
    t.field("Engine", &VehicleDetail::Engine);
    t.field("Power", &VehicleDetail::Power);
    t.field("Torque", &VehicleDetail::Torque);
    t.field("Gear", &VehicleDetail::Gear);
    t.field("Weight", &VehicleDetail::Weight);
    t.field("Turbo", &VehicleDetail::Turbo);
    t.field("Bar1", &VehicleDetail::Bar1);
    t.field("Bar2", &VehicleDetail::Bar2);
    t.field("Bar3", &VehicleDetail::Bar3);
    t.field("Bar4", &VehicleDetail::Bar4);
    t.field("Bar5", &VehicleDetail::Bar5);
    t.field("VehicleNameText", &VehicleDetail::VehicleNameText);
    t.field("VehiclePriceText", &VehicleDetail::VehiclePriceText);
    t.field("UpgradeNoText", &VehicleDetail::UpgradeNoText);
    t.method("SetVehicleDetail", &VehicleDetail::SetVehicleDetail);
}

}  // namespace parkade
