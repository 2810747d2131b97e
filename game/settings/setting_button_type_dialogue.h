#pragma once
// A control-scheme window of three buttons, each storing its scheme at once. It opens by itself
// on its first frame while no scheme is stored; closing it is left to the window's own buttons.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class SettingButtonTypeDialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "SettingButtonTypeDialogue";

    Ref<SceneObject> SettingDialogueObj;  // the window; its Dialogue is looked up when needed

    void FirstFrame() override;
    void SelectSteering();
    void SelectArrow();
    void SelectTilt();

    static void Reflect(TypeBuilder<SettingButtonTypeDialogue>& t);

private:
    void Select(std::string_view controls, std::string_view line);
};

}  // namespace parkade
