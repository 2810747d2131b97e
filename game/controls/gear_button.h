#pragma once
// The on-screen gear button: each press toggles between drive and reverse, swapping the
// picture of the image on its own object and moving the gear selector scrollbar (0 drive,
// 1 reverse), whose listeners (the package's dashboard) put the car in that gear.
//
// 0.3 s after its first frame it toggles twice in a row, so that the starting gear shows its
// own picture and the selector's listeners have been told of it.
#include <string_view>

#include "engine/core/asset_name.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scrollbar.h"

namespace parkade {

class GearButton : public Component {
public:
    static constexpr std::string_view kTypeName = "GearButton";
    static constexpr double kStartDelay = 0.3;

    SpriteName driveImage;
    SpriteName reverseImage;
    Ref<Scrollbar> gearScrollBar;
    bool state = true;  // true in drive

    void changeGear();

    void FirstFrame() override;
    static void Reflect(TypeBuilder<GearButton>& t);
};

}  // namespace parkade
