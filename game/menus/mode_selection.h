#pragma once
// The three environment-mode buttons: the stored mode's button is marked on the first frame
// (a missing mode becomes "Nature"), and each button stores its own mode.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class ModeSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "ModeSelection";

    Ref<SceneObject> SnowButton;
    Ref<SceneObject> NightButton;
    Ref<SceneObject> NatureButton;

    // Stored as given: "Game Play" ignores a name it does not know.
    void Mode(std::string mode);

    void FirstFrame() override;

    static void Reflect(TypeBuilder<ModeSelection>& t);
};

}  // namespace parkade
