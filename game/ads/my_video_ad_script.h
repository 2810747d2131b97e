#pragma once
// The video-ad manager on the ads object: initializes the video network once, shows its default
// placement as the video interstitial when the facade asks (with no readiness test: the network
// shows nothing when it has nothing), and can put the video banner at the bottom of the screen
// once its placement is ready, polling every half second of game time.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"

namespace parkade {

class Ads;
class AdNetworks;

class MyVideoAdScript : public Component {
public:
    static constexpr std::string_view kTypeName = "MyVideoAdScript";
    static void Reflect(TypeBuilder<MyVideoAdScript>& t);

    Ref<Ads> ads;
    std::string gameId = "parkade-game";
    std::string bannerPlacementId = "bannerPlacement";

    void FirstFrame() override;

    void ShowInterstitial();
    void ShowBanner();
    Sequence ShowBannerWhenReady();
    // Bindable, and empty: the banner stays until the network replaces it, and rewarded videos
    // are played by the reward buttons.
    void HideBanner() {}
    void ShowRewardedVideo() {}

private:
    AdNetworks* networks_ = nullptr;  // the runtime's; outlives every component
};

}  // namespace parkade
