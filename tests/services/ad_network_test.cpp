// The simulated ad networks without the game: settings, the modes of a load, what a full-screen
// ad does to the time scale, and handles that are destroyed.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/core/runtime.h"
#include "engine/services/ad_networks.h"

namespace parkade {
namespace {

struct SettingsCase {
    const char* text;
    const char* error;  // empty: accepted
};

TEST(AdSettings, ReadsEveryKeyAndRefusesBadFilesWhole) {
    AdSettings s;
    std::string error;
    ASSERT_TRUE(ParseAdSettings(R"({"mode": "slow", "fillRate": 0.25, "latency": 0.1,
        "slowLatency": 4, "closeDelay": 3, "videoLength": 6, "skipDelay": 2, "seed": 9})",
                                s, error))
        << error;
    EXPECT_EQ(s.mode, AdMode::Slow);
    EXPECT_EQ(s.fillRate, 0.25);
    // LoadSeconds() gives the slow latency because the mode is slow; the 0.1 of "latency" would
    // fail here, so this also proves which of the two was chosen.
    EXPECT_EQ(s.LoadSeconds(), 4);
    EXPECT_EQ(s.closeDelay, 3);
    EXPECT_EQ(s.videoLength, 6);
    EXPECT_EQ(s.skipDelay, 2);
    EXPECT_EQ(s.seed, 9u);

    // Each row breaks one rule. In the last one a valid "mode" stands before the unknown key: a
    // parser that wrote values as it read them would leave s.mode at Fill, while the check below
    // wants it still Slow from the accepted text above.
    const SettingsCase bad[] = {
        {"[1]", "not a JSON object"},
        {"{\"mode\": \"often\"}", "\"mode\" must be one of fill, nofill, fail, slow, skip"},
        {"{\"fillRate\": 1.5}", "\"fillRate\" must be a number from 0 to 1"},
        {"{\"latency\": -1}", "\"latency\" must be a number of seconds from 0 to 3600"},
        {"{\"closeDelay\": \"2\"}", "\"closeDelay\" must be a number of seconds from 0 to 3600"},
        {"{\"seed\": -3}", "\"seed\" must be a whole number from 0 to 4294967295"},
        {"{\"mode\": \"fill\", \"colour\": 1}", "unknown key \"colour\""},
    };
    for (const SettingsCase& c : bad) {
        AdSettings before = s;
        EXPECT_FALSE(ParseAdSettings(c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(s.mode, before.mode) << c.text;  // nothing taken from a refused file
        EXPECT_EQ(s.latency, before.latency) << c.text;
    }
}

// Records what arrives on the network's thread; read after the frame has waited for it.
struct Events {
    std::mutex mutex;
    std::vector<std::string> seen;
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(e));
    }
    // A template, so that banners and interstitials can both be watched through the same four
    // events. The handlers keep a pointer to this object, so it must stay where it is while a
    // watched ad can still send. The kind at the front of each entry lets several ads share one
    // list.
    template <class Ad>
    void Watch(Ad& ad) {
        ad.OnAdLoaded() += [this](const AdSender& s, const AdEventArgs&) { Add(s.kind + " loaded"); };
        ad.OnAdFailedToLoad() += [this](const AdSender& s, const AdErrorArgs& a) {
            Add(s.kind + " failed: " + a.message);
        };
        ad.OnAdOpening() += [this](const AdSender& s, const AdEventArgs&) { Add(s.kind + " opening"); };
        ad.OnAdClosed() += [this](const AdSender& s, const AdEventArgs&) { Add(s.kind + " closed"); };
    }
};

// networks is null until Make() has run, and stage() goes through it, so each test calls Make()
// first.
struct AdNetworkTest : ::testing::Test {
    static constexpr double kFrame = 0.1;
    Runtime rt;
    AdNetworks* networks = nullptr;
    Events events;

    // The four times set here win over those in the argument; mode, fill rate, skip delay and seed
    // come from the caller. The waits in the tests are worked out from these numbers, so changing
    // one means changing the Run() calls too.
    void Make(AdSettings settings = {}) {
        settings.latency = 0.5;
        settings.slowLatency = 3;
        settings.closeDelay = 1;
        settings.videoLength = 2;
        networks = &rt.AddSystem<AdNetworks>(rt, settings);
        networks->mobile().Initialize(std::string(kMobileTestAppId));
    }
    void Run(double seconds) {
        // Whole frames are run, so 0.25 s becomes three. The 1e-9 absorbs rounding: ten additions
        // of 0.1 give 0.9999999999999999, and without it Run(1) would run an eleventh frame.
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) rt.RunFrame(kFrame);
    }
    AdStage& stage() { return networks->stage(); }
};

struct ModeCase {
    AdMode mode;
    double answersAfter;
    const char* event;
};

TEST_F(AdNetworkTest, ALoadAnswersAfterItsModesLatencyWithAnAdOrWithWhy) {
    // Skip answers a load just as Fill does; it matters when a video is shown, as in the last
    // test.
    const ModeCase cases[] = {
        {AdMode::Fill, 0.5, "interstitial loaded"},
        {AdMode::Skip, 0.5, "interstitial loaded"},
        {AdMode::Slow, 3, "interstitial loaded"},
        {AdMode::NoFill, 0.5, "interstitial failed: No fill"},
        {AdMode::Fail, 0.5, "interstitial failed: Network error"},
    };
    Make();
    for (const ModeCase& c : cases) {
        networks->SetMode(c.mode);
        events.seen.clear();
        auto ad = networks->mobile().CreateInterstitial(std::string(kMobileTestInterstitialUnit));
        events.Watch(*ad);
        ad->LoadAd({});
        // Stops 0.2 s short of the answer, then goes 0.1 s past it. For Fill that is 3 frames to
        // 0.3 s with nothing seen, then 3 more to 0.6 s, beyond the latency of 0.5.
        Run(c.answersAfter - 0.2);
        EXPECT_TRUE(events.seen.empty()) << AdModeName(c.mode);
        Run(0.3);
        // The whole list is compared, so a second event for the same load fails as well.
        EXPECT_EQ(events.seen, std::vector<std::string>{c.event}) << AdModeName(c.mode);
        EXPECT_EQ(ad->IsLoaded(), std::string(c.event).ends_with("loaded"));
    }
}

TEST_F(AdNetworkTest, LoadsFailWithoutAnInitializedNetworkOrAnAdUnit) {
    Make();
    auto noUnit = networks->mobile().CreateInterstitial("");
    events.Watch(*noUnit);
    noUnit->LoadAd({});
    Run(0.6);
    // An empty app id takes back the initialization done in Make(), so the next load has an ad
    // unit and still fails.
    networks->mobile().Initialize("");
    auto early = networks->mobile().CreateInterstitial("unit");
    events.Watch(*early);
    early->LoadAd({});
    Run(0.6);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"interstitial failed: No ad unit",
                                                     "interstitial failed: The network is not initialized"}));
}

TEST_F(AdNetworkTest, AFullScreenAdHoldsTheTimeScaleAndGivesBackWhatItShouldBe) {
    Make();
    networks->mobile().SetPauseWhileFullScreen(true);
    auto ad = networks->mobile().CreateInterstitial("unit");
    events.Watch(*ad);
    ad->LoadAd({});
    Run(0.6);
    rt.SetTimeScale(0.5f);
    ad->Show();
    // No frame has run since Show(), so the hold has to take effect inside that call.
    EXPECT_EQ(rt.time().timeScale, 0);
    stage().Close();  // the close button is not showing yet
    ASSERT_TRUE(stage().fullScreenUp());
    EXPECT_FALSE(stage().CloseAvailable());
    // A script that sets the time scale under the ad is held too, and its value is the one back.
    rt.SetTimeScale(0.8f);
    Run(1.0);
    EXPECT_EQ(rt.time().timeScale, 0);
    const double gameTime = rt.time().time;
    // Game time stands still, yet the 1.5 s run since Show() carry the ad past its close delay of
    // 1 s, so that delay cannot be counted in game time.
    Run(0.5);
    EXPECT_EQ(rt.time().time, gameTime);  // no game time passes under the ad
    ASSERT_TRUE(stage().CloseAvailable());
    stage().Close();
    // The scale is back as soon as Close() returns, with no frame between: the 0.8 set under the
    // ad, not the 0.5 from before it.
    EXPECT_EQ(rt.time().timeScale, 0.8f);
    EXPECT_FALSE(ad->IsLoaded());  // shown once, used up
    // One frame, so that the closing event has arrived before the list is read.
    Run(0.1);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"interstitial loaded", "interstitial opening",
                                                     "interstitial closed"}));

    // A paused game stays paused.
    auto again = networks->mobile().CreateInterstitial("unit");
    again->LoadAd({});
    Run(0.6);
    // The scale is 0 before the ad this time; giving back a fixed 1 on closing would restart the
    // game.
    rt.SetTimeScale(0);
    again->Show();
    Run(1.1);
    stage().Close();
    EXPECT_EQ(rt.time().timeScale, 0);
}

TEST_F(AdNetworkTest, ADestroyedAdLeavesTheScreenAndSendsNothingMore) {
    Make();
    auto banner = networks->mobile().CreateBanner("unit", AdBannerSize::FullWidth, AdScreenPosition::Top);
    events.Watch(*banner);
    banner->LoadAd({});
    Run(0.6);
    // A loaded banner stands on the stage without a Show() call.
    ASSERT_EQ(stage().banners().size(), 1u);
    EXPECT_EQ(stage().banners()[0].size, AdBannerSize::FullWidth);
    banner->Destroy();
    banner->Destroy();  // again: no harm
    EXPECT_TRUE(stage().banners().empty());
    banner->LoadAd({});  // a destroyed banner loads nothing
    auto inFlight = networks->mobile().CreateInterstitial("unit");
    events.Watch(*inFlight);
    inFlight->LoadAd({});
    // Destroyed before a frame has run, so the answer is still due. The 1 s below passes the
    // latency of 0.5 and would let the event through if the handle still sent.
    inFlight->Destroy();
    Run(1);
    EXPECT_EQ(events.seen, std::vector<std::string>{"banner loaded"});
    EXPECT_TRUE(stage().banners().empty());
    // Calls are counted, not effects: the second Destroy() changes nothing on the stage but still
    // counts.
    EXPECT_EQ(banner->destroyCount(), 2);
}

TEST_F(AdNetworkTest, RewardedVideosFinishSkipOrFailAndReportOnTheMainThreadNextFrame) {
    AdSettings s;
    Make(s);
    networks->video().Initialize("game", true);
    // There is no mutex here as in Events; this relies on the callback coming on the thread that
    // runs the frames.
    std::vector<ShowResult> results;
    auto show = [&] {
        ShowOptions o;
        o.resultCallback = [&](ShowResult r) { results.push_back(r); };
        networks->video().Show(kVideoRewardedPlacement, std::move(o));
    };
    show();  // not ready yet
    EXPECT_TRUE(results.empty());  // reported at the next frame, not from inside Show
    Run(0.1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    // With the frame before it this makes 0.6 s, past the latency of 0.5. The test asks for no
    // load: the video network fetches by itself once initialized.
    Run(0.5);
    ASSERT_TRUE(networks->video().IsReady(kVideoRewardedPlacement));
    show();
    ASSERT_TRUE(stage().SkipAvailable());
    EXPECT_EQ(stage().fullScreen()->label, "Test video");
    // 2 s of video, one frame for the report that follows it, and one to spare.
    Run(2.2);
    EXPECT_EQ(results.back(), ShowResult::Finished);
    Run(0.5);  // ready again after a showing
    show();
    stage().Skip();
    Run(0.1);
    EXPECT_EQ(results.back(), ShowResult::Skipped);
    networks->SetMode(AdMode::Skip);
    Run(0.5);
    show();
    Run(1.2);  // skipped by itself at skipDelay
    EXPECT_EQ(results.back(), ShowResult::Skipped);
    // The last two results are both Skipped, so back() alone could not tell a missing fourth
    // report from a right one. The count does, and it also catches a callback that runs twice.
    EXPECT_EQ(results.size(), 4u);
}

}  // namespace
}  // namespace parkade
