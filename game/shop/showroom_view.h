#pragma once
// Moves the showroom's camera to this screen's own view while the screen is on, and puts it
// back where it was when the screen goes off: the shop's detail panel covers the left of the
// screen, so the vehicle on show is framed to the right of it.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class ShowroomView : public Component {
public:
    static constexpr std::string_view kTypeName = "ShowroomView";

    Ref<SceneObject> camera;
    Vec3 position;  // the camera's local pose while the screen is on
    Quat rotation;

    void Enabled() override;
    void Disabled() override;

    static void Reflect(TypeBuilder<ShowroomView>& t);

private:
    Vec3 savedPosition_;
    Quat savedRotation_;
    bool moved_ = false;
};

}  // namespace parkade
