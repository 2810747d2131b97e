#pragma once
// Keys and a game controller for one window (or the HUD): Left/Up and Right/Down/Tab (or the
// d-pad) move the focus along `buttons`, Return (or A) presses the focused one, and Escape (or B,
// or Start) presses `backButton`; so do the player's pause bindings where `pauseKeys` is set (the
// HUD and the pause window). The focused button is drawn a little larger.
//
// Only the window on top listens: while any of `coveredBy` is up (or was up last frame) this one
// ignores the keys, and a window ignores them in the frame it came up, so one Escape never both
// opens a window and closes it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace parkade {

class WindowKeys : public Component {
public:
    static constexpr std::string_view kTypeName = "WindowKeys";

    std::vector<Ref<Button>> buttons;         // in focus order; may be empty
    Ref<Button> backButton;                   // may be empty
    std::vector<Ref<SceneObject>> coveredBy;  // windows drawn over this one
    int32_t focused = 0;                      // index into `buttons`
    bool pauseKeys = false;
    float focusScale = 1.1f;

    void Enabled() override;
    void Frame() override;
    static void Reflect(TypeBuilder<WindowKeys>& t);

private:
    bool Covered() const;
    void MoveFocus(int32_t step);
    void ShowFocus();

    uint64_t quietUntilFrame_ = 0;  // keys are ignored up to this frame
};

}  // namespace parkade
