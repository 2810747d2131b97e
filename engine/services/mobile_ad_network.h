#pragma once
// The simulated mobile ad network: banners of two sizes in fixed screen positions, an
// interstitial and a rewarded ad, each loaded with a request and answering with events on the
// network's own thread (ad_event_thread.h). Handles belong to whoever created them; a destroyed
// handle leaves the screen and sends no further events.
//
// Loads answer after the settings' latency, with an ad or with a failure whose message says why
// (not initialized, no ad unit, no fill, network error). A full-screen ad holds the game (time
// scale 0) while it is up when the pause-while-full-screen option is on.
//
// Main thread, except AdEvent handlers, which run on the network's thread. Handles must not
// outlive the network that made them.
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ad_event.h"
#include "engine/services/ad_request.h"
#include "engine/services/ad_settings.h"
#include "engine/services/ad_stage.h"

namespace parkade {

class AdEventThread;
class MobileAdNetwork;

// The network's own test identifiers: ads for these units are labelled as test ads.
inline constexpr std::string_view kMobileTestAppId = "sim-mobile~test-app";
inline constexpr std::string_view kMobileTestBannerUnit = "sim-mobile/test-banner";
inline constexpr std::string_view kMobileTestInterstitialUnit = "sim-mobile/test-interstitial";
inline constexpr std::string_view kMobileTestRewardedUnit = "sim-mobile/test-rewarded";

// What a handle shares with the network's thread: its events and whether it was destroyed.
struct MobileAdEvents {
    AdSender sender;
    std::atomic<bool> destroyed{false};
    AdEvent<AdEventArgs> loaded, opening, closed, leavingApplication;
    AdEvent<AdErrorArgs> failedToLoad, failedToShow;
    AdEvent<AdReward> earnedReward;
};

class MobileAd : public std::enable_shared_from_this<MobileAd> {
public:
    virtual ~MobileAd();
    MobileAd(const MobileAd&) = delete;
    MobileAd& operator=(const MobileAd&) = delete;

    const std::string& adUnit() const { return events_->sender.adUnit; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == State::Loaded; }
    bool isDestroyed() const { return events_->destroyed.load(); }
    bool isShowing() const { return state_ == State::Showing; }
    bool isLoading() const { return state_ == State::Loading; }
    const AdRequest& lastRequest() const { return request_; }
    const std::string& kind() const { return events_->sender.kind; }
    // "idle", "loading", "loaded", "showing", "shown", "failed" or "destroyed".
    const char* stateName() const;
    int destroyCount() const { return destroyCount_; }

protected:
    MobileAd(MobileAdNetwork& network, std::string adUnit, std::string kind);
    enum class State : uint8_t { Idle, Loading, Loaded, Showing, Shown, Failed };
    void DestroyAd();
    // Puts a loaded full-screen ad up; false when another one is up.
    bool ShowFullScreen(FullScreenKind kind);
    virtual void Loaded() {}
    virtual void Removed() {}

    MobileAdNetwork& network_;
    std::shared_ptr<MobileAdEvents> events_;
    State state_ = State::Idle;
    uint64_t stageId_ = 0;

private:
    friend class MobileAdNetwork;
    AdRequest request_;
    uint64_t loadToken_ = 0;
    int destroyCount_ = 0;
};

class BannerAd final : public MobileAd {
public:
    AdEvent<AdEventArgs>& OnAdLoaded() { return events_->loaded; }
    AdEvent<AdErrorArgs>& OnAdFailedToLoad() { return events_->failedToLoad; }
    AdEvent<AdEventArgs>& OnAdOpening() { return events_->opening; }
    AdEvent<AdEventArgs>& OnAdClosed() { return events_->closed; }
    AdEvent<AdEventArgs>& OnAdLeavingApplication() { return events_->leavingApplication; }
    // Takes the banner off the screen; destroying it again does no harm.
    void Destroy() { DestroyAd(); }
    AdBannerSize size() const { return size_; }
    AdScreenPosition position() const { return position_; }
    bool onScreen() const { return stageId_ != 0; }

    BannerAd(MobileAdNetwork& network, std::string adUnit, AdBannerSize size, AdScreenPosition position);
    ~BannerAd() override;

private:
    void Loaded() override;
    void Removed() override;
    // A tap on the banner opens the advertiser's page over the game: the opening and
    // leaving-the-application events at once, the closed event when the player comes back.
    void Clicked();
    AdBannerSize size_;
    AdScreenPosition position_;
    uint64_t pageId_ = 0;
};

class InterstitialAd final : public MobileAd {
public:
    AdEvent<AdEventArgs>& OnAdLoaded() { return events_->loaded; }
    AdEvent<AdErrorArgs>& OnAdFailedToLoad() { return events_->failedToLoad; }
    AdEvent<AdEventArgs>& OnAdOpening() { return events_->opening; }
    AdEvent<AdEventArgs>& OnAdClosed() { return events_->closed; }
    AdEvent<AdEventArgs>& OnAdLeavingApplication() { return events_->leavingApplication; }
    // Shows it when loaded and no other full-screen ad is up; once shown it is used up.
    void Show();
    void Destroy() { DestroyAd(); }

    InterstitialAd(MobileAdNetwork& network, std::string adUnit);

private:
    void Removed() override;
};

class RewardedAd final : public MobileAd {
public:
    AdEvent<AdEventArgs>& OnAdLoaded() { return events_->loaded; }
    AdEvent<AdErrorArgs>& OnAdFailedToLoad() { return events_->failedToLoad; }
    AdEvent<AdEventArgs>& OnAdOpening() { return events_->opening; }
    AdEvent<AdErrorArgs>& OnAdFailedToShow() { return events_->failedToShow; }
    AdEvent<AdReward>& OnUserEarnedReward() { return events_->earnedReward; }
    AdEvent<AdEventArgs>& OnAdClosed() { return events_->closed; }
    // Plays it when loaded; otherwise, or while another full-screen ad is up, fails to show.
    void Show();

    RewardedAd(MobileAdNetwork& network, std::string adUnit);

private:
    void Removed() override;
};

class MobileAdNetwork {
public:
    MobileAdNetwork(AdStage& stage, AdEventThread& thread, const AdSettings& settings);
    ~MobileAdNetwork();
    MobileAdNetwork(const MobileAdNetwork&) = delete;
    MobileAdNetwork& operator=(const MobileAdNetwork&) = delete;

    void SetPauseWhileFullScreen(bool on) { pauseWhileFullScreen_ = on; }
    bool pauseWhileFullScreen() const { return pauseWhileFullScreen_; }
    void Initialize(std::string appId);
    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    std::shared_ptr<BannerAd> CreateBanner(std::string adUnit, AdBannerSize size,
                                           AdScreenPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnit);
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnit);

    // Answers the loads that are due; `seconds` is the frame's unscaled time.
    void Advance(double seconds);

    // Handles still alive, for the driver's report.
    template <class F>
    void ForEachAd(F&& f) const {
        for (const auto& w : ads_)
            if (auto a = w.lock()) f(*a);
    }

private:
    friend class MobileAd;
    friend class BannerAd;
    friend class InterstitialAd;
    friend class RewardedAd;
    struct PendingLoad {
        std::shared_ptr<MobileAd> ad;  // a load answers even when its owner has let go
        double due;
        uint64_t token;
    };
    void StartLoad(MobileAd& ad);
    void Answer(MobileAd& ad);
    template <class Args>
    void Send(const std::shared_ptr<MobileAdEvents>& events, AdEvent<Args> MobileAdEvents::*event,
              Args args);
    std::string Label(const std::string& adUnit) const;
    void Track(const std::shared_ptr<MobileAd>& ad);

    AdStage& stage_;
    AdEventThread& thread_;
    const AdSettings& settings_;
    std::minstd_rand fillDraw_;
    bool pauseWhileFullScreen_ = false;
    bool initialized_ = false;
    std::string appId_;
    double now_ = 0;
    uint64_t nextToken_ = 1;
    std::vector<PendingLoad> pending_;
    std::vector<std::weak_ptr<MobileAd>> ads_;
};

}  // namespace parkade
