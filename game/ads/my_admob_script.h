#pragma once
// The mobile ad manager on the ads object: a top banner, a second banner at the top right, a
// full-width banner at the top, an interstitial (with the video interstitial as its fallback)
// and a rewarded ad. Every load sends a fresh targeting request; every event is logged.
//
// The network delivers its events on a thread of its own. Handlers that only log run there and
// reach nothing but the log; the two that act on the game (a closed interstitial asks for the
// next one, a failed one falls back to the video interstitial) hand their work to the main
// thread, where it runs at the start of the next frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/services/ad_event.h"
#include "engine/services/ad_request.h"

namespace parkade {

class Ads;
class AdNetworks;
class BannerAd;
class InterstitialAd;
class Log;
class RewardedAd;

class MyAdmobScript : public Component {
public:
    static constexpr std::string_view kTypeName = "MyAdmobScript";
    static void Reflect(TypeBuilder<MyAdmobScript>& t);

    Ref<Ads> ads;
    std::string appId;
    std::string bannerOneId, bannerTwoId, smartBannerId, interstitialId, rewardedVideoId;

    MyAdmobScript();

    void Created() override;

    void RequestBannerOne();
    void HideBannerOne();
    void RequestBannerTwo();
    void HideBannerTwo();
    void RequestSmartBanner();
    void HideSmartBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();
    AdRequest CreateAdRequest() const;

    // Handlers. Those that only log take the log, as they run on the network's thread.
    static void HandleAdLoaded(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleAdFailedToLoad(const Log& log, const AdSender&, const AdErrorArgs& args);
    static void HandleAdOpened(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleAdClosed(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleAdLeftApplication(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleInterstitialLoaded(const Log& log, const AdSender&, const AdEventArgs&);
    void HandleInterstitialFailedToLoad(const AdSender&, const AdErrorArgs& args);
    static void HandleInterstitialOpened(const Log& log, const AdSender&, const AdEventArgs&);
    void HandleInterstitialClosed(const AdSender&, const AdEventArgs&);
    static void HandleInterstitialLeftApplication(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleRewardedAdLoaded(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleRewardedAdFailedToLoad(const Log& log, const AdSender&, const AdErrorArgs& args);
    static void HandleRewardedAdOpening(const Log& log, const AdSender&, const AdEventArgs&);
    static void HandleRewardedAdFailedToShow(const Log& log, const AdSender&, const AdErrorArgs& args);
    static void HandleUserEarnedReward(const Log& log, const AdSender&, const AdReward& reward);
    static void HandleRewardedAdClosed(const Log& log, const AdSender&, const AdEventArgs&);

    // The handles, for tests and the driver's report.
    const std::shared_ptr<BannerAd>& bannerOne() const { return bannerViewOne; }
    const std::shared_ptr<BannerAd>& bannerTwo() const { return bannerViewTwo; }
    const std::shared_ptr<BannerAd>& smartBanner() const { return smartBannerView; }
    const std::shared_ptr<InterstitialAd>& currentInterstitial() const { return interstitial; }
    const std::shared_ptr<RewardedAd>& currentRewardedAd() const { return rewardedAd; }

private:
    // A log-only handler bound to this game's log, to run where the event arrives.
    template <class Args>
    auto Logs(void (*handler)(const Log&, const AdSender&, const Args&)) const;
    // A handler of this script, run on the main thread at the next frame (skipped if the script
    // is gone by then).
    template <class Args>
    auto OnMainThread(void (MyAdmobScript::*handler)(const AdSender&, const Args&));
    std::shared_ptr<BannerAd> NewBanner(std::shared_ptr<BannerAd>& slot, const std::string& unit,
                                        bool fullWidth, bool topRight);

    AdNetworks* networks_ = nullptr;  // the runtime's; outlives every component

    std::string appIdTestMode, bannerIdTestMode, interstitialIdTestMode, rewardedVideoIdTestMode;
    std::shared_ptr<BannerAd> bannerViewOne, bannerViewTwo, smartBannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;
};

}  // namespace parkade
