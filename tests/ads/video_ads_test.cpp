// The video-ad manager and the reward buttons in the real "Game Play": what a finished, skipped
// or failed rewarded video pays, and the video banner's polling on game time.
#include "engine/ui/image.h"
#include "game/ads/free_cash.h"
#include "game/ads/rewarded_video_button.h"
#include "tests/ads/ads_fixture.h"

namespace parkade {
namespace {

struct RewardTest : AdsTest {
    GameEconomy* economy = nullptr;

    // A button with the reward script `T` on it, paying into the level's economy.
    template <class T>
    T& MakeButton(bool withButton = true) {
        SceneObject& o = rt().activeScene()->CreateObject("Reward Button");
        if (withButton) {
            o.AddComponent<Image>();
            o.AddComponent<Button>();
        }
        T& t = o.AddComponent<T>();
        economy = Get("Economy").GetComponent<GameEconomy>();
        t.gameEconomy = economy;
        return t;
    }
    // Presses the button and lets the video end as the network decides.
    void Watch(RewardButton& b, bool skip = false) {
        b.object().GetComponent<Button>()->Press();
        if (skip) stage().Skip();
        Run(5.2);
    }
};

TEST_F(RewardTest, AFinishedVideoPaysTheButtonsAmountOnceAndEachPressPaysAgain) {
    struct Case {
        const char* what;
        std::function<RewardButton&(RewardTest&)> make;
        int32_t pays;
    };
    const Case cases[] = {
        {"RewardedVideoButton", [](RewardTest& t) -> RewardButton& { return t.MakeButton<RewardedVideoButton>(); }, 500},
        {"FreeCash", [](RewardTest& t) -> RewardButton& { return t.MakeButton<FreeCash>(); }, 100},
        {"FreeCash of 40",
         [](RewardTest& t) -> RewardButton& {
             auto& f = t.MakeButton<FreeCash>();
             f.cash = 40;
             return f;
         },
         40},
    };
    OpenLoaded();
    for (const Case& c : cases) {
        RewardButton& b = c.make(*this);
        Frame();  // its first frame attaches ShowAd to the button
        const int32_t cash = economy->Earning;
        const size_t finished = CountLogged("Video Finished");
        Watch(b);
        EXPECT_EQ(economy->Earning, cash + c.pays) << c.what;
        EXPECT_EQ(prefs().GetInt("Cash"), cash + c.pays) << c.what;
        EXPECT_EQ(CountLogged("Video Finished"), finished + 1) << c.what;
        Watch(b);
        EXPECT_EQ(economy->Earning, cash + 2 * c.pays) << c.what;
        EXPECT_FALSE(rt().time().timeScale == 0) << c.what;
    }
}

TEST_F(RewardTest, SkippedAndFailedVideosPayNothing) {
    OpenLoaded();
    RewardButton& b = MakeButton<RewardedVideoButton>();
    Frame();
    const int32_t cash = economy->Earning;
    Watch(b, /*skip=*/true);  // the player's skip button
    EXPECT_EQ(CountLogged("Video Skipped"), 1u);
    networks().SetMode(AdMode::Skip);
    Watch(b);  // skipped by the network
    EXPECT_EQ(CountLogged("Video Skipped"), 2u);
    // Without fill, the video loaded before plays once (skipped here) and is never replaced.
    networks().SetMode(AdMode::NoFill);
    Watch(b, /*skip=*/true);
    Watch(b);
    EXPECT_EQ(CountLogged("Video Skipped"), 3u);
    EXPECT_EQ(CountLogged("Video Failed"), 1u);
    EXPECT_EQ(economy->Earning, cash);
    EXPECT_EQ(prefs().GetInt("Cash"), cash);
}

TEST_F(RewardTest, AScriptWithoutAButtonStaysIdle) {
    OpenLoaded();
    FreeCash& f = MakeButton<FreeCash>(/*withButton=*/false);
    Frame();
    Run(1);
    EXPECT_FALSE(stage().fullScreenUp());
    EXPECT_EQ(f.gameEconomy->Earning, 0);
}

TEST_F(AdsTest, TheVideoBannerPollsOnGameTimeAndEachCallPollsOnItsOwn) {
    Open(1, 1);
    Frame();  // the video network is initialized; its banner placement is ready half a second on
    MyVideoAdScript& video = *facade()->videoAds.get();
    const size_t sequences = rt().liveSequenceCount();
    video.ShowBanner();
    video.ShowBanner();
    EXPECT_EQ(rt().liveSequenceCount(), sequences + 2);
    rt().SetTimeScale(0);  // the polls stand still, though the placement becomes ready
    Run(3);
    EXPECT_TRUE(networks().video().IsReady(kVideoBannerPlacement));
    EXPECT_FALSE(networks().video().bannerUp());
    EXPECT_EQ(rt().liveSequenceCount(), sequences + 2);
    rt().SetTimeScale(1);
    Run(0.5);
    EXPECT_TRUE(networks().video().bannerUp());
    EXPECT_EQ(rt().liveSequenceCount(), sequences);  // both showed it and ended
    size_t bottom = 0;
    for (const StageBanner& b : stage().banners()) bottom += b.position == AdScreenPosition::BottomCenter;
    EXPECT_EQ(bottom, 1u);
}

TEST_F(AdsTest, AVideoBannerThatNeverBecomesReadyIsPolledForAsLongAsTheGameRuns) {
    networks().SetMode(AdMode::NoFill);
    Open(1, 1);
    Frame();
    const size_t sequences = rt().liveSequenceCount();
    facade()->videoAds->ShowBanner();
    Run(30);
    EXPECT_EQ(rt().liveSequenceCount(), sequences + 1);
    EXPECT_TRUE(stage().banners().empty());
}

}  // namespace
}  // namespace parkade
