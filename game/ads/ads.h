#pragma once
// The ad facade on the ads object: every screen's advert call goes through its one registered
// instance, which forwards to the two ad managers on the same object. The ads object survives
// scene loads; a later copy (a scene that brings its own) destroys itself on its first frame.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class MyAdmobScript;
class MyVideoAdScript;

class Ads : public Component {
public:
    static constexpr std::string_view kTypeName = "Ads";
    static void Reflect(TypeBuilder<Ads>& t);

    Ref<MyAdmobScript> admob;
    Ref<MyVideoAdScript> videoAds;
    bool testMode = true;

    // The registered facade of the game `rt` runs, or null before one registers.
    static Ads* instance(Runtime& rt);

    void FirstFrame() override;

    void showAdmobBannerOne();
    void hideAdmobBannerOne();
    void showAdmobBannerTwo();
    void hideAdmobBanenrTwo();
    void showAdmobSmartBanner();
    void hideAdmobSmartBanner();
    void showAdmobInterstitial();
    void showAdmobRewardedVideo();
    void showVideoInterstitial();
    // There to be bound to buttons; this game's video banner and rewarded videos are reached
    // through MyVideoAdScript and the reward buttons instead.
    void showVideoBanner() {}
    void hideVideoBanner() {}
    void showVideoRewardedVideo() {}
    void RemoveAds();
};

}  // namespace parkade
