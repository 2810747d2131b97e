#include "engine/services/ad_networks.h"

namespace parkade {

AdNetworks::AdNetworks(Runtime& runtime, AdSettings settings)
    : RuntimeSystem(SystemOrder::Ads),
      runtime_(runtime),
      settings_(settings),
      thread_(std::make_unique<AdEventThread>()),
      stage_(runtime),
      mobile_(stage_, *thread_, settings_),
      video_(stage_, mainThread_, settings_) {}

AdNetworks::~AdNetworks() { thread_.reset(); }

void AdNetworks::Settle() {
    thread_->WaitIdle();
    mainThread_.RunPending();
}

void AdNetworks::AfterInput() {
    Settle();
    const double dt = runtime_.time().unscaledDeltaTime;
    mobile_.Advance(dt);
    video_.Advance(dt);
    stage_.Advance(dt);
    if (stage_.fullScreenUp()) TakeTheFramesKeys();
    stage_.Present();
}

// Under a full-screen ad the keys and the controller are the ad's: Return, Escape, A or B press
// its close or skip button while that shows, and nothing reaches the game beneath.
void AdNetworks::TakeTheFramesKeys() {
    Input& input = runtime_.input();
    const GamepadState& pad = input.Gamepad();
    const bool pressed = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Escape) ||
                         pad.confirmWentDown || pad.backWentDown;
    input.WithholdFrame();
    if (!pressed) return;
    if (stage_.CloseAvailable())
        stage_.Close();
    else if (stage_.SkipAvailable())
        stage_.Skip();
}

void AdNetworks::Present() {
    stage_.KeepHolding();
    stage_.Present();
    thread_->WaitIdle();
}

}  // namespace parkade
