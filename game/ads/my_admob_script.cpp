/*
 * Requests, shows and replaces the banners, interstitial and rewarded ad of the mobile ad network.
 * Created settles the ids and starts the first interstitial and rewarded load, while a banner
 * waits for its own Request call. Every request makes a new ad object, attaches the handlers it
 * needs and only then loads it. Events return by two wrappers: Logs carries nothing but the log,
 * OnMainThread posts a call back to this script. By the second, a closed interstitial leads to the
 * next request and a failed one to the video interstitial.
 */
#include "game/ads/my_admob_script.h"

#include <charconv>

#include "engine/core/runtime.h"
#include "engine/services/ad_networks.h"
#include "game/ads/ads.h"

namespace parkade {
namespace {

// A number as the log shows it: the shortest text that reads back the same ("10", "2.5").
std::string NumberText(double v) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 always suffice and the error code needs no test.
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating zero, so the end of the text must come from r.ptr.
    return std::string(buffer, r.ptr);
}

}  // namespace

// appId begins as the test id too, so Initialize gets an id even when nothing else sets the field.
// The unit ids have no such default: outside test mode they hold whatever was put in the fields.
MyAdmobScript::MyAdmobScript()
    : appId(kMobileTestAppId),
      appIdTestMode(kMobileTestAppId),
      bannerIdTestMode(kMobileTestBannerUnit),
      interstitialIdTestMode(kMobileTestInterstitialUnit),
      rewardedVideoIdTestMode(kMobileTestRewardedUnit) {}

// The closure holds the log's address and a plain function pointer, not this, so it may still run
// after the script is gone. The parameter type enforces that: a non-static member function does
// not convert to it.
template <class Args>
auto MyAdmobScript::Logs(void (*handler)(const Log&, const AdSender&, const Args&)) const {
    const Log* log = &runtime().log();  // the runtime's log outlives its networks' thread
    return [log, handler](const AdSender& sender, const Args& args) { handler(*log, sender, args); };
}

// Builds two nested closures. The outer one runs on the network's thread and merely copies its
// captures and arguments into a task; the inner one runs on the main thread and calls the handler.
template <class Args>
auto MyAdmobScript::OnMainThread(void (MyAdmobScript::*handler)(const AdSender&, const Args&)) {
    // Reads networks_ without a test, so callers must have checked it first, as
    // RequestInterstitial does.
    MainThreadQueue* queue = &networks_->mainThread();
    Ref<MyAdmobScript> self(*this);  // made here, on the main thread; resolved only there
    return [queue, self, handler](const AdSender& sender, const Args& args) {
        // sender and args are captured by value: the task runs after the event call has returned,
        // when the references it was given may no longer be valid.
        queue->Post([self, handler, sender, args] {
            if (MyAdmobScript* me = self.get()) (me->*handler)(sender, args);
        });
    };
}

// The order matters: find the network, settle the ids, initialize, then request, since each step
// uses the result of the one before.
void MyAdmobScript::Created() {
    networks_ = runtime().System<AdNetworks>();
    ads = GetComponent<Ads>();
    // With networks_ null the later Request calls return at once, and ShowInterstitial still
    // reaches its fallback through ads.
    if (!networks_) {
        runtime().log().Write("This game has no ad networks; MyAdmobScript requests no adverts");
        return;
    }
    // Overwrites the public id fields, so it must come before Initialize and the two requests that
    // read them. Turning testMode on later changes nothing here, as this is the one place that
    // tests it.
    if (Ads* a = ads.get(); a && a->testMode) {
        appId = appIdTestMode;
        bannerOneId = bannerTwoId = smartBannerId = bannerIdTestMode;
        interstitialId = interstitialIdTestMode;
        rewardedVideoId = rewardedVideoIdTestMode;
    }
    MobileAdNetwork& network = networks_->mobile();
    network.SetPauseWhileFullScreen(true);
    network.Initialize(appId);
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

// Reads no member, so banners, interstitials and rewarded ads all send the same targeting.
AdRequest MyAdmobScript::CreateAdRequest() const {
    return AdRequestBuilder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(AdGender::Male)
        .SetBirthday({1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// Replaces the banner in the caller's slot, so each slot owns at most one. The two flags select
// size and place separately: (false, true) gives a standard banner at the top right, (true, false)
// a full-width one at the top.
std::shared_ptr<BannerAd> MyAdmobScript::NewBanner(std::shared_ptr<BannerAd>& slot,
                                                   const std::string& unit, bool fullWidth,
                                                   bool topRight) {
    if (slot) slot->Destroy();
    slot = networks_->mobile().CreateBanner(
        unit, fullWidth ? AdBannerSize::FullWidth : AdBannerSize::Standard,
        topRight ? AdScreenPosition::TopRight : AdScreenPosition::Top);
    return slot;
}

void MyAdmobScript::RequestBannerOne() {
    if (!networks_) return;
    // The returned pointer dies with this statement, but the reference stays good because
    // bannerViewOne shares ownership.
    BannerAd& b = *NewBanner(bannerViewOne, bannerOneId, false, false);
    b.OnAdLoaded() += Logs(&HandleAdLoaded);
    b.OnAdFailedToLoad() += Logs(&HandleAdFailedToLoad);
    b.OnAdOpening() += Logs(&HandleAdOpened);
    b.OnAdClosed() += Logs(&HandleAdClosed);
    b.OnAdLeavingApplication() += Logs(&HandleAdLeftApplication);
    // Loading comes last: events arrive on another thread, so one could fire before a handler
    // attached after this call.
    b.LoadAd(CreateAdRequest());
}

void MyAdmobScript::RequestBannerTwo() {
    if (!networks_) return;
    // No handlers are attached, so this banner's events do not reach the log through this script.
    NewBanner(bannerViewTwo, bannerTwoId, false, true)->LoadAd(CreateAdRequest());
}

void MyAdmobScript::RequestSmartBanner() {
    if (!networks_) return;
    NewBanner(smartBannerView, smartBannerId, true, false)->LoadAd(CreateAdRequest());
}

// A hide keeps the destroyed handle: hiding again destroys it again, which does no harm.
void MyAdmobScript::HideBannerOne() {
    if (bannerViewOne) bannerViewOne->Destroy();
}

void MyAdmobScript::HideBannerTwo() {
    if (bannerViewTwo) bannerViewTwo->Destroy();
}

void MyAdmobScript::HideSmartBanner() {
    if (smartBannerView) smartBannerView->Destroy();
}

void MyAdmobScript::RequestInterstitial() {
    if (!networks_) return;
    // A request drops the interstitial held so far, even one that is loaded and not yet shown.
    if (interstitial) interstitial->Destroy();
    interstitial = networks_->mobile().CreateInterstitial(interstitialId);
    InterstitialAd& i = *interstitial;
    i.OnAdLoaded() += Logs(&HandleInterstitialLoaded);
    // This handler and the one for closing use the script's members, so they go through
    // OnMainThread; the others only log.
    i.OnAdFailedToLoad() += OnMainThread(&MyAdmobScript::HandleInterstitialFailedToLoad);
    i.OnAdOpening() += Logs(&HandleInterstitialOpened);
    i.OnAdClosed() += OnMainThread(&MyAdmobScript::HandleInterstitialClosed);
    i.OnAdLeavingApplication() += Logs(&HandleInterstitialLeftApplication);
    i.LoadAd(CreateAdRequest());
}

void MyAdmobScript::ShowInterstitial() {
    // The null test also covers a game with no ad networks, where no interstitial was ever
    // created.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Asks for the video instead and starts no new load; a mobile interstitial still loading stays
    // in place for a later call.
    if (Ads* a = ads.get()) a->showVideoInterstitial();
    runtime().log().Write("Interstitial is not ready yet");
}

// An earlier rewarded ad is not destroyed: it is only let go.
void MyAdmobScript::CreateAndLoadRewardedAd() {
    if (!networks_) return;
    // Handlers on the earlier ad captured only the log, so they keep working if something else
    // still holds that ad.
    rewardedAd = networks_->mobile().CreateRewardedAd(rewardedVideoId);
    RewardedAd& r = *rewardedAd;
    r.OnAdLoaded() += Logs(&HandleRewardedAdLoaded);
    r.OnAdFailedToLoad() += Logs(&HandleRewardedAdFailedToLoad);
    r.OnAdOpening() += Logs(&HandleRewardedAdOpening);
    r.OnAdFailedToShow() += Logs(&HandleRewardedAdFailedToShow);
    r.OnUserEarnedReward() += Logs(&HandleUserEarnedReward);
    r.OnAdClosed() += Logs(&HandleRewardedAdClosed);
    r.LoadAd(CreateAdRequest());
}

void MyAdmobScript::ShowRewardedAd() {
    // Unlike ShowInterstitial, this has no fallback: an ad that is missing or still loading only
    // leaves a log line.
    if (rewardedAd && rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        runtime().log().Write("Rewarded ad is not ready yet");
}

// ---------------------------------------------------------------------------------------------
// Handlers.

void MyAdmobScript::HandleAdLoaded(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleAdLoaded event received");
}

void MyAdmobScript::HandleAdFailedToLoad(const Log& log, const AdSender&, const AdErrorArgs& args) {
    // The logged name differs from the handler's, so search the log for HandleFailedToReceiveAd.
    log.Write("HandleFailedToReceiveAd event received with message: " + args.message);
}

void MyAdmobScript::HandleAdOpened(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleAdOpened event received");
}

void MyAdmobScript::HandleAdClosed(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleAdClosed event received");
}

void MyAdmobScript::HandleAdLeftApplication(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleAdLeftApplication event received");
}

void MyAdmobScript::HandleInterstitialLoaded(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleInterstitialLoaded event received");
}

void MyAdmobScript::HandleInterstitialFailedToLoad(const AdSender&, const AdErrorArgs& args) {
    // Runs as soon as the failure is handled, without waiting for a ShowInterstitial call, and
    // requests no replacement.
    if (Ads* a = ads.get()) a->showVideoInterstitial();
    runtime().log().Write("HandleInterstitialFailedToLoad event received with message: " +
                          args.message);
}

void MyAdmobScript::HandleInterstitialOpened(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleInterstitialOpened event received");
}

void MyAdmobScript::HandleInterstitialClosed(const AdSender&, const AdEventArgs&) {
    // Destroys the closed ad and loads its successor right away, so that it has time to load
    // before the next show.
    RequestInterstitial();
    runtime().log().Write("HandleInterstitialClosed event received");
}

void MyAdmobScript::HandleInterstitialLeftApplication(const Log& log, const AdSender&,
                                                      const AdEventArgs&) {
    log.Write("HandleInterstitialLeftApplication event received");
}

void MyAdmobScript::HandleRewardedAdLoaded(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleRewardedAdLoaded event received");
}

void MyAdmobScript::HandleRewardedAdFailedToLoad(const Log& log, const AdSender&,
                                                 const AdErrorArgs& args) {
    log.Write("HandleRewardedAdFailedToLoad event received with message: " + args.message);
}

void MyAdmobScript::HandleRewardedAdOpening(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleRewardedAdOpening event received");
}

void MyAdmobScript::HandleRewardedAdFailedToShow(const Log& log, const AdSender&,
                                                 const AdErrorArgs& args) {
    log.Write("HandleRewardedAdFailedToShow event received with message: " + args.message);
}

// The reward credits nothing: cash comes from the video network's rewarded videos.
void MyAdmobScript::HandleUserEarnedReward(const Log& log, const AdSender&, const AdReward& reward) {
    // An amount of 10 with type "coins" ends the line in "for 10 coins"; NumberText keeps trailing
    // zeros out.
    log.Write("HandleRewardedAdRewarded event received for " + NumberText(reward.amount) + " " +
              reward.type);
}

void MyAdmobScript::HandleRewardedAdClosed(const Log& log, const AdSender&, const AdEventArgs&) {
    log.Write("HandleRewardedAdClosed event received");
}

// The strings are the registered names, separate from the C++ identifiers: changing one changes
// what lookups by name must use. The test-mode ids are left out, so they keep their constructor
// values.
void MyAdmobScript::Reflect(TypeBuilder<MyAdmobScript>& t) {
    t.field("ads", &MyAdmobScript::ads);
    t.field("appId", &MyAdmobScript::appId);
    t.field("bannerOneId", &MyAdmobScript::bannerOneId);
    t.field("bannerTwoId", &MyAdmobScript::bannerTwoId);
    t.field("smartBannerId", &MyAdmobScript::smartBannerId);
    t.field("interstitialId", &MyAdmobScript::interstitialId);
    t.field("rewardedVideoId", &MyAdmobScript::rewardedVideoId);
    t.method("RequestBannerOne", &MyAdmobScript::RequestBannerOne);
    t.method("HideBannerOne", &MyAdmobScript::HideBannerOne);
    t.method("RequestBannerTwo", &MyAdmobScript::RequestBannerTwo);
    t.method("HideBannerTwo", &MyAdmobScript::HideBannerTwo);
    t.method("RequestSmartBanner", &MyAdmobScript::RequestSmartBanner);
    t.method("HideSmartBanner", &MyAdmobScript::HideSmartBanner);
    t.method("RequestInterstitial", &MyAdmobScript::RequestInterstitial);
    t.method("ShowInterstitial", &MyAdmobScript::ShowInterstitial);
    t.method("CreateAndLoadRewardedAd", &MyAdmobScript::CreateAndLoadRewardedAd);
    t.method("ShowRewardedAd", &MyAdmobScript::ShowRewardedAd);
}

}  // namespace parkade
