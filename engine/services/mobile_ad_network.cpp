/*
 * Simulates an ad network in which a handle asks for a load, the load waits in a list until the
 * network's clock reaches its due time, and the answer either fails or makes the handle ready.
 * Banners go onto the stage as soon as they load, while interstitial and rewarded ads wait for
 * Show. Events are posted to the event thread together with a shared event block, which outlives
 * the handle if need be. State changes happen on the main thread, before the matching event is
 * posted.
 */
#include "engine/services/mobile_ad_network.h"

#include <algorithm>

#include "engine/services/ad_event_thread.h"

namespace parkade {
namespace {

constexpr std::string_view kTestPrefix = "sim-mobile/test-";
constexpr const char* kNetworkName = "mobile";
// What the rewarded ad of this network pays out, as the reward event reports it.
constexpr const char* kRewardType = "coins";
constexpr double kRewardAmount = 10;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handles.

MobileAd::MobileAd(MobileAdNetwork& network, std::string adUnit, std::string kind)
    : network_(network), events_(std::make_shared<MobileAdEvents>()) {
    events_->sender = AdSender{std::move(adUnit), std::move(kind)};
}

MobileAd::~MobileAd() {
    // A handle let go without a destroy still leaves nothing on the screen.
    if (stageId_) {
        // The base class does not know which sort of ad the id names. Both calls can be made
        // because the stage numbers banners and full-screen ads from one counter, so the wrong
        // call matches nothing.
        network_.stage_.RemoveBanner(stageId_);
        network_.stage_.RemoveFullScreen(stageId_);
    }
}

const char* MobileAd::stateName() const {
    if (isDestroyed()) return "destroyed";
    switch (state_) {
        case State::Idle: return "idle";
        case State::Loading: return "loading";
        case State::Loaded: return "loaded";
        case State::Showing: return "showing";
        case State::Shown: return "shown";
        case State::Failed: return "failed";
    }
    return "idle";
}

void MobileAd::LoadAd(const AdRequest& request) {
    if (isDestroyed()) return;
    request_ = request;
    network_.StartLoad(*this);
}

void MobileAd::DestroyAd() {
    ++destroyCount_;
    // Set before anything is taken down: events already posted but not yet fired check this flag
    // and are dropped.
    events_->destroyed = true;
    // Tokens start at 1, so 0 matches no pending load.
    loadToken_ = 0;  // a load in flight is dropped
    if (state_ == State::Loading) state_ = State::Idle;
    Removed();
}

bool MobileAd::ShowFullScreen(FullScreenKind kind) {
    const AdSettings& s = network_.settings_;
    FullScreenAd ad;
    ad.network = kNetworkName;
    ad.kind = kind;
    ad.label = network_.Label(adUnit());
    ad.closeDelay = s.closeDelay;
    ad.length = s.videoLength;
    if (kind == FullScreenKind::Video && s.mode == AdMode::Skip) ad.autoSkipAt = s.skipDelay;
    ad.holdsGame = network_.pauseWhileFullScreen_;
    // A weak pointer, because the stage holds this callback while the ad is up; a shared one would
    // keep a handle alive after its owner let go.
    std::weak_ptr<MobileAd> self = weak_from_this();
    ad.onEnd = [self, events = events_, &network = network_](AdEnd how) {
        auto me = self.lock();
        // Removal comes from Destroy or the handle's destructor, so neither the state nor the
        // player's events apply.
        if (!me || how == AdEnd::Removed) return;
        me->stageId_ = 0;
        me->state_ = State::Shown;
        // The reward is posted ahead of the closed event, and a skipped video posts closed alone.
        if (how == AdEnd::Finished)
            network.Send(events, &MobileAdEvents::earnedReward, AdReward{kRewardType, kRewardAmount});
        network.Send(events, &MobileAdEvents::closed, AdEventArgs{});
    };
    uint64_t id = network_.stage_.ShowFullScreen(std::move(ad));
    // The state stays Loaded when the stage is busy, so the same ad can be shown later without a
    // new load.
    if (!id) return false;
    stageId_ = id;
    state_ = State::Showing;
    network_.Send(events_, &MobileAdEvents::opening, AdEventArgs{});
    return true;
}

BannerAd::BannerAd(MobileAdNetwork& network, std::string adUnit, AdBannerSize size,
                   AdScreenPosition position)
    : MobileAd(network, std::move(adUnit), "banner"), size_(size), position_(position) {}

BannerAd::~BannerAd() {
    // The page has its own stage id, which the base destructor does not know about.
    if (pageId_) network_.stage_.RemoveFullScreen(pageId_);
}

void BannerAd::Loaded() {
    // A reload swaps the strip here, on success; a failed reload never gets this far and leaves
    // the earlier strip up.
    if (stageId_) network_.stage_.RemoveBanner(stageId_);
    StageBanner b;
    b.network = kNetworkName;
    b.size = size_;
    b.position = position_;
    b.label = network_.Label(adUnit());
    std::weak_ptr<MobileAd> self = weak_from_this();
    b.onClick = [self] {
        if (auto me = self.lock(); me && !me->isDestroyed()) static_cast<BannerAd&>(*me).Clicked();
    };
    stageId_ = network_.stage_.AddBanner(std::move(b));
}

void BannerAd::Clicked() {
    FullScreenAd page;
    page.network = kNetworkName;
    page.kind = FullScreenKind::Interstitial;  // closed at once, by the player
    page.label = "The advertiser's page";
    page.holdsGame = true;
    // The closed event needs the shared event block and the network, not the banner itself, so no
    // handle is locked here.
    page.onEnd = [events = events_, &network = network_](AdEnd how) {
        if (how != AdEnd::Removed) network.Send(events, &MobileAdEvents::closed, AdEventArgs{});
    };
    pageId_ = network_.stage_.ShowFullScreen(std::move(page));
    if (!pageId_) return;
    network_.Send(events_, &MobileAdEvents::opening, AdEventArgs{});
    network_.Send(events_, &MobileAdEvents::leavingApplication, AdEventArgs{});
}

void BannerAd::Removed() {
    if (stageId_) network_.stage_.RemoveBanner(stageId_);
    stageId_ = 0;
    // Destroying the banner closes its page too; the closed event is not sent for it.
    if (pageId_) network_.stage_.RemoveFullScreen(pageId_);
    pageId_ = 0;
}

InterstitialAd::InterstitialAd(MobileAdNetwork& network, std::string adUnit)
    : MobileAd(network, std::move(adUnit), "interstitial") {}

void InterstitialAd::Show() {
    if (state_ == State::Loaded && !isDestroyed()) ShowFullScreen(FullScreenKind::Interstitial);
}

void InterstitialAd::Removed() {
    if (stageId_) network_.stage_.RemoveFullScreen(stageId_);
    stageId_ = 0;
}

RewardedAd::RewardedAd(MobileAdNetwork& network, std::string adUnit)
    : MobileAd(network, std::move(adUnit), "rewarded") {}

// Unlike the interstitial's Show, which returns silently, a refusal here is reported through
// failedToShow. After a showing the state is Shown, so playing again takes another LoadAd.
void RewardedAd::Show() {
    if (state_ != State::Loaded) {
        network_.Send(events_, &MobileAdEvents::failedToShow, AdErrorArgs{"The ad is not loaded"});
        return;
    }
    if (!ShowFullScreen(FullScreenKind::Video))
        network_.Send(events_, &MobileAdEvents::failedToShow,
                      AdErrorArgs{"Another ad is on the screen"});
}

void RewardedAd::Removed() {
    if (stageId_) network_.stage_.RemoveFullScreen(stageId_);
    stageId_ = 0;
}

// ---------------------------------------------------------------------------------------------
// The network.

MobileAdNetwork::MobileAdNetwork(AdStage& stage, AdEventThread& thread, const AdSettings& settings)
    : stage_(stage), thread_(thread), settings_(settings), fillDraw_(settings.seed) {}

MobileAdNetwork::~MobileAdNetwork() {
    // Loads still in flight hold their ads; they go first, while the stage is still here.
    pending_.clear();
}

void MobileAdNetwork::Initialize(std::string appId) {
    appId_ = std::move(appId);
    // An empty id leaves the network uninitialized. This is checked when a load answers, so a load
    // started before Initialize can still succeed if the call comes before its due time.
    initialized_ = !appId_.empty();
}

void MobileAdNetwork::Track(const std::shared_ptr<MobileAd>& ad) {
    // Drop handles that are gone before adding one, so the list does not grow with every ad ever
    // created.
    std::erase_if(ads_, [](const std::weak_ptr<MobileAd>& w) { return w.expired(); });
    ads_.push_back(ad);
}

std::shared_ptr<BannerAd> MobileAdNetwork::CreateBanner(std::string adUnit, AdBannerSize size,
                                                        AdScreenPosition position) {
    auto ad = std::make_shared<BannerAd>(*this, std::move(adUnit), size, position);
    Track(ad);
    return ad;
}

std::shared_ptr<InterstitialAd> MobileAdNetwork::CreateInterstitial(std::string adUnit) {
    auto ad = std::make_shared<InterstitialAd>(*this, std::move(adUnit));
    Track(ad);
    return ad;
}

std::shared_ptr<RewardedAd> MobileAdNetwork::CreateRewardedAd(std::string adUnit) {
    auto ad = std::make_shared<RewardedAd>(*this, std::move(adUnit));
    Track(ad);
    return ad;
}

void MobileAdNetwork::StartLoad(MobileAd& ad) {
    // Loading now would overwrite the Showing state of an ad that is still on the screen.
    if (ad.state_ == MobileAd::State::Showing) return;
    ad.state_ = MobileAd::State::Loading;
    // A new token replaces any earlier load of the same handle. With a latency of 0.5, loads at 0
    // and 0.2 get tokens 1 and 2; the entry due at 0.5 no longer matches and is ignored, and the
    // one due at 0.7 answers.
    ad.loadToken_ = nextToken_++;
    pending_.push_back({ad.shared_from_this(), now_ + settings_.LoadSeconds(), ad.loadToken_});
}

void MobileAdNetwork::Advance(double seconds) {
    now_ += seconds;
    // Answers may start further loads (through the stage's presenter, never through handlers,
    // which run elsewhere); only those due now are taken.
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](PendingLoad& p) {
        // The tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // slightly less than 1 and would otherwise answer a latency of 1 a frame late.
        if (p.due > now_ + 1e-9) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (PendingLoad& p : due)
        if (p.ad->loadToken_ == p.token && !p.ad->isDestroyed()) Answer(*p.ad);
}

// The first matching reason wins, and the random draw comes last, so loads refused earlier do not
// use up a number from the seeded sequence. Draws run from 0 up to but not including 1: a fillRate
// of 1 fills each load that gets this far, and 0 fills none.
void MobileAdNetwork::Answer(MobileAd& ad) {
    ad.loadToken_ = 0;
    std::string failure;
    if (!initialized_)
        failure = "The network is not initialized";
    else if (ad.adUnit().empty())
        failure = "No ad unit";
    else if (settings_.mode == AdMode::NoFill)
        failure = "No fill";
    else if (settings_.mode == AdMode::Fail)
        failure = "Network error";
    else if (std::uniform_real_distribution<double>(0, 1)(fillDraw_) >= settings_.fillRate)
        failure = "No fill";
    if (!failure.empty()) {
        ad.state_ = MobileAd::State::Failed;
        Send(ad.events_, &MobileAdEvents::failedToLoad, AdErrorArgs{std::move(failure)});
        return;
    }
    ad.state_ = MobileAd::State::Loaded;
    // Runs before the event is posted, so a banner is already on the stage when its loaded handler
    // is called.
    ad.Loaded();
    Send(ad.events_, &MobileAdEvents::loaded, AdEventArgs{});
}

template <class Args>
void MobileAdNetwork::Send(const std::shared_ptr<MobileAdEvents>& events,
                           AdEvent<Args> MobileAdEvents::*event, Args args) {
    // The destroyed flag is read when the event fires, not when it is posted, so a Destroy in
    // between silences it. Capturing the shared pointer keeps the sender and handlers alive until
    // then.
    thread_.Post([events, event, args = std::move(args)] {
        if (!events->destroyed) ((*events).*event).Fire(events->sender, args);
    });
}

std::string MobileAdNetwork::Label(const std::string& adUnit) const {
    return adUnit.starts_with(kTestPrefix) ? "Test ad" : "Advertisement";
}

}  // namespace parkade
