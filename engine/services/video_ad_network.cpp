/*
 * Simulates an ad network on its own clock, which Advance moves forward. Reload makes a placement
 * unready and sets when its load answers; Advance then marks it ready or schedules another try. A
 * full-screen show accepted by the stage uses up the placement and reloads it, and results go back
 * through the main thread queue. Until Initialize has run there are no placements, so nothing can
 * be shown.
 */
#include "engine/services/video_ad_network.h"

#include "engine/services/main_thread_queue.h"

namespace parkade {
namespace {
constexpr const char* kNetworkName = "video";
}

std::vector<EnumName> EnumNames(ShowResult) {
    return {{"Failed", 0}, {"Skipped", 1}, {"Finished", 2}};
}

// The stage, queue and settings are held by reference and must outlive the network. Settings are
// read at each use, so a change affects later loads and shows.
VideoAdNetwork::VideoAdNetwork(AdStage& stage, MainThreadQueue& mainThread,
                               const AdSettings& settings)
    : stage_(stage), mainThread_(mainThread), settings_(settings), fillDraw_(settings.seed + 1) {}

// Only the first call with a non-empty identifier counts; later ones change neither the identifier
// nor the test mode.
void VideoAdNetwork::Initialize(std::string gameId, bool testMode) {
    if (gameId.empty() || initialized_) return;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    initialized_ = true;
    for (std::string_view id : {kVideoDefaultPlacement, kVideoRewardedPlacement, kVideoBannerPlacement}) {
        placements_.push_back(Placement{std::string(id)});
        Reload(placements_.back());
    }
}

VideoAdNetwork::Placement* VideoAdNetwork::Find(std::string_view id) {
    for (Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

const VideoAdNetwork::Placement* VideoAdNetwork::Find(std::string_view id) const {
    for (const Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

bool VideoAdNetwork::IsReady(std::string_view placement) const {
    const Placement* p = Find(placement);
    return p && p->ready;
}

// The wait counts from the network's current time: at 10 s with a load of 2 s, the answer is due
// at 12 s.
void VideoAdNetwork::Reload(Placement& p) {
    p.ready = false;
    p.due = now_ + settings_.LoadSeconds();
}

void VideoAdNetwork::Show() {
    Placement* p = Find(kVideoDefaultPlacement);
    if (!p || !p->ready) return;
    FullScreenAd ad;
    ad.network = kNetworkName;
    ad.kind = FullScreenKind::Interstitial;
    ad.label = Label();
    ad.closeDelay = settings_.closeDelay;
    // A refused ad leaves the placement ready, so the next call can try again without a new load.
    if (stage_.ShowFullScreen(std::move(ad))) Reload(*p);
}

void VideoAdNetwork::Show(std::string_view placement, ShowOptions options) {
    Placement* p = Find(placement);
    if (!p || !p->ready) return Report(std::move(options.resultCallback), ShowResult::Failed);
    FullScreenAd ad;
    ad.network = kNetworkName;
    ad.kind = FullScreenKind::Video;
    ad.label = Label();
    ad.length = settings_.videoLength;
    if (settings_.mode == AdMode::Skip) ad.autoSkipAt = settings_.skipDelay;
    // The callback is copied, not moved, because the refusal path below still needs it. The
    // closure also holds `this`, so the network must outlive the ad on the stage.
    ad.onEnd = [this, callback = options.resultCallback](AdEnd how) {
        Report(callback, how == AdEnd::Finished  ? ShowResult::Finished
                         : how == AdEnd::Skipped ? ShowResult::Skipped
                                                 : ShowResult::Failed);
    };
    if (!stage_.ShowFullScreen(std::move(ad)))
        return Report(std::move(options.resultCallback), ShowResult::Failed);
    Reload(*p);
}

// Posting keeps the caller's code from running inside Show or the stage's end handling. An empty
// callback posts nothing.
void VideoAdNetwork::Report(std::function<void(ShowResult)> callback, ShowResult result) {
    if (callback) mainThread_.Post([callback = std::move(callback), result] { callback(result); });
}

void VideoAdNetwork::ShowBanner(std::string_view placement) {
    // Returning before HideBanner keeps the current banner up when the new placement is not ready.
    // Unlike a full-screen show, a banner does not use up its placement.
    if (!IsReady(placement)) return;
    HideBanner();
    StageBanner b;
    b.network = kNetworkName;
    b.size = AdBannerSize::Standard;
    b.position = bannerPosition_ == VideoBannerPosition::BottomCenter ? AdScreenPosition::BottomCenter
                                                                      : AdScreenPosition::Top;
    b.label = Label();
    bannerId_ = stage_.AddBanner(std::move(b));
}

void VideoAdNetwork::HideBanner() {
    // Id 0 means no banner, so hiding twice removes it once.
    if (bannerId_) stage_.RemoveBanner(bannerId_);
    bannerId_ = 0;
}

void VideoAdNetwork::Advance(double seconds) {
    now_ += seconds;
    for (Placement& p : placements_) {
        // The small tolerance keeps rounding in the summed frame times from delaying an answer by
        // a frame.
        if (p.ready || p.due > now_ + 1e-9) continue;
        // NoFill and Fail stop the test before a random number is drawn. The draw is at least 0,
        // so a fillRate of 0 never fills.
        const bool fills = settings_.mode != AdMode::NoFill && settings_.mode != AdMode::Fail &&
                           std::uniform_real_distribution<double>(0, 1)(fillDraw_) < settings_.fillRate;
        if (fills)
            p.ready = true;
        else
            p.due = now_ + settings_.LoadSeconds();  // the network keeps trying
    }
}

}  // namespace parkade
