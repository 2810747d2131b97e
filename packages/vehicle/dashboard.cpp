#include "packages/vehicle/dashboard.h"

#include "engine/core/runtime.h"
#include "engine/ui/scrollbar.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {

CarController* Dashboard::target() const {
    if (CarController* c = car.get()) return c;
    return runtime().GetService<ControllerSettings>().playerCar();
}

void Dashboard::OnGearValue(float value) {
    if (CarController* c = target())
        c->SetGear(value >= 0.5f ? CarController::kReverse : CarController::kDrive);
}

void Dashboard::SetGearSelector(Scrollbar* selector) {
    gearSelector = Ref<Scrollbar>(selector);
    Watch();
}

void Dashboard::Created() {
    Watch();
}

void Dashboard::Watch() {
    Scrollbar* s = gearSelector.get();
    if (!s || s->handle() == watched_) return;
    watched_ = s->handle();
    // The scrollbar may outlive this dashboard: the listener holds a weak handle. A selector
    // watched before keeps its listener, which then ignores values (it is no longer ours).
    Ref<Dashboard> self(*this);
    HandleId selector = watched_;
    s->onValueChanged.AddListener([self, selector](float v) {
        Dashboard* d = self.get();
        if (d && d->watched_ == selector && d->isActiveAndEnabled()) d->OnGearValue(v);
    });
}

void Dashboard::Reflect(TypeBuilder<Dashboard>& t) {
    t.field("car", &Dashboard::car);
    t.field("gearSelector", &Dashboard::gearSelector);
    t.method("OnGearValue", &Dashboard::OnGearValue);
}

}  // namespace parkade
