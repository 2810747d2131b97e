// The mobile ad network delivers its events on its own thread while the game's frames run. Under
// a stress of events (interstitials shown and closed every frame, banners replaced, loads failing
// and filling in turn), handlers that only log run on that thread, and the two that act on the
// game (the closed interstitial's next request, the failed load's fallback) run on the main
// thread at the next frame. Built on its own with ThreadSanitizer as well (the tsan preset).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/services/ad_networks.h"
#include "game/ads/ads.h"
#include "game/ads/my_admob_script.h"
#include "game/ads/my_video_ad_script.h"

namespace parkade {
namespace {

struct AdThreads : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;
    Runtime rt;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    AdNetworks* networks = nullptr;
    Ads* ads = nullptr;
    MyAdmobScript* admob = nullptr;

    AdThreads() {
        rt.log().AddSink(log);
        AdSettings s;
        s.latency = 0;  // every load answers at the next frame
        s.closeDelay = 0;
        s.videoLength = 0.05;
        networks = &rt.AddSystem<AdNetworks>(rt, s);
        SceneObject& holder = rt.persistentScene().CreateObject("Holder");
        holder.SetActive(false);
        SceneObject& o = holder.AddChild("Ads");
        ads = &o.AddComponent<Ads>();
        admob = &o.AddComponent<MyAdmobScript>();
        ads->admob = admob;
        ads->videoAds = &o.AddComponent<MyVideoAdScript>();
        holder.SetActive(true);
        rt.RunFrame(kFrame);
    }
    size_t Count(std::string_view line) const {
        return static_cast<size_t>(std::count(log->lines.begin(), log->lines.end(), line));
    }
};

TEST_F(AdThreads, HandlersThatTouchTheGameRunOnTheMainThreadUnderAStressOfEvents) {
    ASSERT_EQ(Ads::instance(rt), ads);
    size_t closes = 0;
    const size_t kFrames = 1200;
    for (size_t frame = 0; frame < kFrames; ++frame) {
        // Loads fill for 40 frames, then fail for 40: each failure falls back on the main thread.
        const bool failing = (frame / 40) % 2 == 1;
        networks->SetMode(failing ? AdMode::Fail : AdMode::Fill);
        AdStage& stage = networks->stage();
        if (stage.CloseAvailable()) {
            closes += stage.fullScreen()->network == "mobile";
            stage.Close();
        } else if (stage.SkipAvailable()) {
            stage.Skip();
        } else {
            ads->showAdmobInterstitial();
        }
        for (int i = 0; i < 3; ++i) ads->showAdmobBannerOne();
        if (frame % 100 == 0) admob->RequestInterstitial();
        rt.RunFrame(kFrame);
    }
    networks->Settle();
    EXPECT_GT(closes, 10u);
    // Every close asked for the next interstitial, on the main thread.
    EXPECT_EQ(Count("HandleInterstitialClosed event received"), closes);
    EXPECT_GT(Count("HandleInterstitialFailedToLoad event received with message: Network error"), 0u);
    EXPECT_GT(Count("HandleAdLoaded event received"), 100u);
    EXPECT_EQ(networks->mainThread().pending(), 0u);
}

TEST_F(AdThreads, AClosedInterstitialsNextRequestWaitsForTheFrameAfterTheEvent) {
    rt.RunFrame(kFrame);
    ASSERT_TRUE(admob->currentInterstitial()->IsLoaded());
    ads->showAdmobInterstitial();
    networks->stage().Close();
    const auto shown = admob->currentInterstitial();
    networks->eventThread().WaitIdle();  // the closed event has been delivered on its thread
    EXPECT_EQ(admob->currentInterstitial(), shown);  // its work waits for the main thread
    EXPECT_EQ(networks->mainThread().pending(), 1u);
    rt.RunFrame(kFrame);
    EXPECT_NE(admob->currentInterstitial(), shown);
    EXPECT_EQ(Count("HandleInterstitialClosed event received"), 1u);
}

}  // namespace
}  // namespace parkade
