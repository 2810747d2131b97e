/*
 * Connects one component to the video ad network. FirstFrame finds and initializes the network,
 * ShowInterstitial passes straight through, and ShowBanner sets the position, then starts a
 * sequence that polls until the banner can be shown. networks_ stays null until FirstFrame, so
 * show calls made earlier do nothing.
 */
#include "game/ads/my_video_ad_script.h"

#include "engine/core/runtime.h"
#include "engine/services/ad_networks.h"
#include "game/ads/ads.h"

namespace parkade {

namespace {
constexpr double kBannerPoll = 0.5;  // seconds of game time between readiness tests
}

void MyVideoAdScript::FirstFrame() {
    ads = GetComponent<Ads>();
    networks_ = runtime().System<AdNetworks>();
    if (!networks_) {
        runtime().log().Write("This game has no ad networks; MyVideoAdScript shows no videos");
        return;
    }
    const Ads* a = ads.get();
    // A missing Ads component counts as test mode off.
    networks_->video().Initialize(gameId, a && a->testMode);
}

void MyVideoAdScript::ShowInterstitial() {
    if (networks_) networks_->video().Show();
}

void MyVideoAdScript::ShowBanner() {
    if (!networks_) return;
    networks_->video().SetBannerPosition(VideoBannerPosition::BottomCenter);
    StartSequence(ShowBannerWhenReady());
}

// Uses networks_ without a test, so start it through ShowBanner, which makes that test. Readiness
// is checked before the first wait, so a ready placement shows without delay.
Sequence MyVideoAdScript::ShowBannerWhenReady() {
    for (;;) {
        VideoAdNetwork& video = networks_->video();
        if (video.IsReady(bannerPlacementId)) {
            video.ShowBanner(bannerPlacementId);
            co_return;
        }
        co_await WaitSeconds{kBannerPoll};
    }
}

void MyVideoAdScript::Reflect(TypeBuilder<MyVideoAdScript>& t) {
    t.field("ads", &MyVideoAdScript::ads);
    t.field("gameId", &MyVideoAdScript::gameId);
    t.field("bannerPlacementId", &MyVideoAdScript::bannerPlacementId);
    t.method("ShowInterstitial", &MyVideoAdScript::ShowInterstitial);
    t.method("ShowBanner", &MyVideoAdScript::ShowBanner);
    t.method("HideBanner", &MyVideoAdScript::HideBanner);
    t.method("ShowRewardedVideo", &MyVideoAdScript::ShowRewardedVideo);
}

}  // namespace parkade
