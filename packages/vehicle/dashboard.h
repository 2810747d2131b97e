#pragma once
// Watches the gear selector, a scrollbar whose value 0 is drive and 1 is reverse, and puts the
// car in that gear whenever the value changes. The car is the one set here, or else the
// player's car. The scrollbar's value-changed event may also be bound to OnGearValue in the
// scene file; both ways agree.
#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace parkade {

class CarController;
class Scrollbar;

class Dashboard final : public Component {
public:
    static constexpr std::string_view kTypeName = "Dashboard";

    Ref<CarController> car;
    Ref<Scrollbar> gearSelector;

    void OnGearValue(float value);
    CarController* target() const;
    // Starts watching another selector (a scene's own is watched from creation).
    void SetGearSelector(Scrollbar* selector);

    void Created() override;
    static void Reflect(TypeBuilder<Dashboard>& t);

private:
    void Watch();
    HandleId watched_{};
};

}  // namespace parkade
