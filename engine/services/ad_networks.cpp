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
    stage_.Present();
}

void AdNetworks::Present() {
    stage_.KeepHolding();
    stage_.Present();
    thread_->WaitIdle();
}

}  // namespace parkade
