/*
 * Turns key and gamepad presses into focus moves and button presses for one window. Each frame
 * first checks whether the window may listen, then moves the focus, then handles confirm, and last
 * back or pause. The gate is a frame number that both Enabled and Frame push forward, so a press
 * that opened or closed a window is not used twice.
 */
#include "game/ui/window_keys.h"

#include "engine/core/input_bindings.h"
#include "engine/core/runtime.h"

namespace parkade {

void WindowKeys::Enabled() {
    // Enabled in frame 100, the window first listens in frame 101.
    quietUntilFrame_ = runtime().time().frameCount;
    ShowFocus();
}

bool WindowKeys::Covered() const {
    for (const Ref<SceneObject>& w : coveredBy)
        if (const SceneObject* o = w.get(); o && o->activeInHierarchy()) return true;
    return false;
}

void WindowKeys::Frame() {
    Runtime& rt = runtime();
    const uint64_t frame = rt.time().frameCount;
    // A window closed in this frame by the same key must not pass it on to this one.
    if (Covered()) quietUntilFrame_ = frame + 1;
    // If last covered in frame 100, the limit is 101, so keys count again from frame 102.
    if (frame <= quietUntilFrame_) return;
    const Input& in = rt.input();
    const GamepadState& pad = in.Gamepad();
    // Several of these going down in one frame still move the focus by one step.
    if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::Up) || pad.leftWentDown || pad.upWentDown)
        MoveFocus(-1);
    if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::Tab) ||
        pad.rightWentDown || pad.downWentDown)
        MoveFocus(1);
    // Pressing may load a scene or close this window; nothing of this component is used after.
    if (in.GetKeyDown(Key::Return) || pad.confirmWentDown) {
        // `focused` is a reflected field and may hold any number, and the list may be empty, so
        // the index is checked before use.
        if (focused >= 0 && static_cast<size_t>(focused) < buttons.size())
            if (Button* b = buttons[static_cast<size_t>(focused)].get()) b->Press();
        // Confirm wins when back goes down in the same frame.
        return;
    }
    // The bindings service is looked up only where `pauseKeys` is set.
    const bool pause = pauseKeys && rt.GetService<InputBindings>().WentDown(in, Action::Pause);
    if (in.GetKeyDown(Key::Escape) || pad.backWentDown || pad.startWentDown || pause)
        if (Button* b = backButton.get()) b->Press();
}

void WindowKeys::MoveFocus(int32_t step) {
    const auto count = static_cast<int32_t>(buttons.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again. With 3 buttons, stepping back from 0 gives -1, then 2.
    focused = ((focused + step) % count + count) % count;
    ShowFocus();
}

void WindowKeys::ShowFocus() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* b = buttons[i].get()) {
            // Every set button is rescaled, which shrinks the one that lost the focus. The scale
            // is absolute and replaces any x and y scale the button had.
            const float s = static_cast<int32_t>(i) == focused ? focusScale : 1.0f;
            b->object().SetLocalScale({s, s, 1});
        }
}

void WindowKeys::Reflect(TypeBuilder<WindowKeys>& t) {
    t.field("buttons", &WindowKeys::buttons);
    t.field("backButton", &WindowKeys::backButton);
    t.field("coveredBy", &WindowKeys::coveredBy);
    t.field("focused", &WindowKeys::focused);
    t.field("focusScale", &WindowKeys::focusScale);
    t.field("pauseKeys", &WindowKeys::pauseKeys);
}

}  // namespace parkade
