#pragma once
// The park assist and ghost car toggles of the settings window: they show the stored choice
// whenever the window opens and store the player's change (1 on, 0 off; on while none is
// stored). The level reads them as it starts.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace parkade {

class DrivingHelpToggles : public Component {
public:
    static constexpr std::string_view kTypeName = "DrivingHelpToggles";

    Ref<Toggle> parkAssistToggle;
    Ref<Toggle> ghostCarToggle;

    void Enabled() override;
    // Bound to the toggles (their new value).
    void SetParkAssist(bool on);
    void SetGhostCar(bool on);

    static void Reflect(TypeBuilder<DrivingHelpToggles>& t);
};

}  // namespace parkade
