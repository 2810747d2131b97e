/*
 * Turns keys, controller buttons and calls to the registered methods into plain state: paused,
 * fast, view and exitAsked. Nothing here stops time or moves a camera; that is left to whoever
 * reads the state. The toggles and NextCamera end in ShowState, so the labels change with the
 * state.
 */
#include "game/replay/replay_controls.h"

#include "engine/core/runtime.h"

namespace parkade {

std::string_view ReplayViewName(ReplayView view) {
    // Indexed by the enum's value, so the order must match ReplayView.
    static constexpr std::string_view kNames[kReplayViews] = {"CHASE", "START", "MIDWAY",
                                                              "FINISH", "AUTO"};
    return kNames[static_cast<size_t>(view)];
}

std::vector<EnumName> EnumNames(ReplayView) {
    return {{"Chase", 0}, {"Start", 1}, {"Midway", 2}, {"Finish", 3}, {"Auto", 4}};
}

void ReplayControls::TogglePause() {
    paused = !paused;
    ShowState();
}

void ReplayControls::ToggleSpeed() {
    fast = !fast;
    ShowState();
}

void ReplayControls::NextCamera() {
    // Wraps round: Auto is 4, and (4 + 1) % 5 is 0, Chase again.
    view = static_cast<ReplayView>((static_cast<int>(view) + 1) % kReplayViews);
    ShowState();
}

// Stays set once asked; nothing here clears it.
void ReplayControls::Exit() { exitAsked = true; }

void ReplayControls::Frame() {
    const Input& in = runtime().input();
    const GamepadState& pad = in.Gamepad();
    // Joined by "or", so Space and Start pressed in the same frame toggle once and don't cancel
    // out.
    if (in.GetKeyDown(Key::Space) || pad.startWentDown || pad.WentDown(PadInput::A)) TogglePause();
    if (in.GetKeyDown(Key::F) || pad.WentDown(PadInput::X)) ToggleSpeed();
    if (in.GetKeyDown(Key::C) || pad.WentDown(PadInput::Y)) NextCamera();
    if (in.GetKeyDown(Key::Escape) || pad.WentDown(PadInput::B)) Exit();
}

void ReplayControls::ShowState() {
    // This label names what a press will do next, while the other two show the present setting.
    if (Text* t = pauseLabel.get()) t->SetText(paused ? "PLAY" : "PAUSE");
    if (Text* t = speedLabel.get()) t->SetText(fast ? "2x" : "1x");
    if (Text* t = cameraLabel.get()) t->SetText(ReplayViewName(view));
}

void ReplayControls::Reflect(TypeBuilder<ReplayControls>& t) {
    t.field("pauseLabel", &ReplayControls::pauseLabel);
    t.field("speedLabel", &ReplayControls::speedLabel);
    t.field("cameraLabel", &ReplayControls::cameraLabel);
    t.field("paused", &ReplayControls::paused);
    t.field("fast", &ReplayControls::fast);
    t.field("view", &ReplayControls::view);
    t.field("exitAsked", &ReplayControls::exitAsked);
    t.method("TogglePause", &ReplayControls::TogglePause);
    t.method("ToggleSpeed", &ReplayControls::ToggleSpeed);
    t.method("NextCamera", &ReplayControls::NextCamera);
    t.method("Exit", &ReplayControls::Exit);
}

}  // namespace parkade
