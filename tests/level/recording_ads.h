#pragma once
// Stands in for the ad networks, which cannot run here: records each call to the facade.
#include <string>
#include <vector>

#include "game/ads/ad_facade.h"

namespace parkade {

struct RecordingAds final : AdFacade {
    std::vector<std::string> calls;
    void showAdmobSmartBanner() override { calls.emplace_back("showBanner"); }
    void hideAdmobSmartBanner() override { calls.emplace_back("hideBanner"); }
    void showAdmobInterstitial() override { calls.emplace_back("showInterstitial"); }
    void showAdmobBannerOne() override { calls.emplace_back("showBannerOne"); }
    void hideAdmobBannerOne() override { calls.emplace_back("hideBannerOne"); }
    void showVideoInterstitial() override { calls.emplace_back("showVideoInterstitial"); }
};

}  // namespace parkade
