#pragma once
// The simulated video-ad network: placements that become ready a load's latency after the
// network is initialized (and again after each showing), the default placement shown as a video
// interstitial, placements shown as rewarded videos with a result callback, and a banner. The
// result callback runs on the main thread, at the start of the frame after the show ended.
//
// Main thread only.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/services/ad_settings.h"
#include "engine/services/ad_stage.h"

namespace parkade {

class MainThreadQueue;

enum class ShowResult : uint8_t { Failed, Skipped, Finished };
std::vector<EnumName> EnumNames(ShowResult);

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

enum class VideoBannerPosition : uint8_t { TopCenter, BottomCenter };

// The placements every game of this network has.
inline constexpr std::string_view kVideoDefaultPlacement = "video";
inline constexpr std::string_view kVideoRewardedPlacement = "rewardedVideo";
inline constexpr std::string_view kVideoBannerPlacement = "bannerPlacement";

class VideoAdNetwork {
public:
    VideoAdNetwork(AdStage& stage, MainThreadQueue& mainThread, const AdSettings& settings);
    VideoAdNetwork(const VideoAdNetwork&) = delete;
    VideoAdNetwork& operator=(const VideoAdNetwork&) = delete;

    // An empty game identifier leaves the network uninitialized: nothing ever becomes ready.
    void Initialize(std::string gameId, bool testMode);
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }

    bool IsReady(std::string_view placement) const;
    // The default placement as a video interstitial, when it is ready and the screen is free.
    void Show();
    // A placement as a rewarded video; the callback gets Failed at once (next frame) when it is
    // not ready or another full-screen ad is up.
    void Show(std::string_view placement, ShowOptions options);

    void SetBannerPosition(VideoBannerPosition position) { bannerPosition_ = position; }
    VideoBannerPosition bannerPosition() const { return bannerPosition_; }
    // Shows the banner of a ready placement (replacing the one up); nothing when not ready.
    void ShowBanner(std::string_view placement);
    void HideBanner();
    bool bannerUp() const { return bannerId_ != 0; }

    void Advance(double seconds);

    struct Placement {
        std::string id;
        bool ready = false;
        double due = 0;  // when the load under way answers
    };
    const std::vector<Placement>& placements() const { return placements_; }

private:
    Placement* Find(std::string_view id);
    const Placement* Find(std::string_view id) const;
    void Reload(Placement& p);
    void Report(std::function<void(ShowResult)> callback, ShowResult result);
    std::string Label() const { return testMode_ ? "Test video" : "Video ad"; }

    AdStage& stage_;
    MainThreadQueue& mainThread_;
    const AdSettings& settings_;
    std::minstd_rand fillDraw_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    double now_ = 0;
    std::vector<Placement> placements_;
    VideoBannerPosition bannerPosition_ = VideoBannerPosition::BottomCenter;
    uint64_t bannerId_ = 0;
};

}  // namespace parkade
