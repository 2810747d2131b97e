// The ads object in the real "Game Play": one registered facade, the level controller's advert
// calls reaching the mobile ad manager, the interstitial over the game and its video fallback,
// banners, the rewarded ad, and the test identifiers.
#include "tests/ads/ads_fixture.h"

namespace parkade {
namespace {

TEST_F(AdsTest, TheFirstAdsObjectStaysRegisteredAndALaterCopyGoesOnItsFirstFrame) {
    Open(1, 1);
    EXPECT_EQ(facade(), nullptr);  // registers on its first frame
    Frame();
    Ads* first = facade();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->object(), rt().persistentScene().FindRoot("Ads"));
    ASSERT_TRUE(rt().LoadSceneNow("Start Up"));  // brings a second ads object
    ASSERT_NE(Find("Ads"), nullptr);
    Frame();
    EXPECT_EQ(facade(), first);
    Frame();
    EXPECT_EQ(Find("Ads"), nullptr);
    // The copy's manager ran its whole start-up before it went: its loads answer to its handlers.
    Run(0.6);
    EXPECT_EQ(CountLogged("HandleInterstitialLoaded event received"), 2u) << LogText();
    EXPECT_EQ(CountLogged("HandleRewardedAdLoaded event received"), 2u);
}

TEST_F(AdsTest, TwoGamesInOneProcessEachHaveTheirOwnFacade) {
    Open(1, 1);
    Frame();
    HostConfig config;
    config.dataDir = dataDir / "second";
    config.inMemoryPrefs = true;
    config.adMode = AdMode::NoFill;
    GameHost second(std::move(config));
    second.BringAdsObject();
    ASSERT_TRUE(second.runtime().LoadSceneNow("Game Play"));
    EXPECT_EQ(Ads::instance(second.runtime()), nullptr);
    second.runtime().RunFrame(kFrame);
    Ads* theirs = Ads::instance(second.runtime());
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, facade());
    EXPECT_EQ(&theirs->object().runtime(), &second.runtime());
}

TEST_F(AdsTest, TheInterstitialCoversThePausedGameUntilClosedAndTheNextOneIsRequested) {
    OpenLoaded();
    ASSERT_EQ(stage().banners().size(), 1u);  // the level's full-width banner
    EXPECT_EQ(stage().banners()[0].size, AdBannerSize::FullWidth);
    auto& sound = *rt().System<SoundSystem>();
    const float gain = sound.backend().EffectiveGain();
    ASSERT_GT(gain, 0);

    manager->Pause();  // the pause window and the interstitial over it
    Frame();
    ASSERT_TRUE(stage().fullScreenUp());
    EXPECT_EQ(stage().fullScreen()->network, "mobile");
    EXPECT_EQ(sound.backend().EffectiveGain(), 0);
    EXPECT_TRUE(Logged("HandleInterstitialOpened event received"));
    SceneObject* panel = Overlay("Full Screen");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(Overlay("Full Screen/Close")->activeInHierarchy());  // counting down

    // The pause window's Resume is under the ad: the router gives its press to the ad.
    SceneObject* resume = nullptr;
    rt().activeScene()->ForEachObject([&](SceneObject& o) {
        if (!resume && o.name() == "Resume" && o.GetComponent<Button>()) resume = &o;
    });
    ASSERT_NE(resume, nullptr);
    auto* ui = rt().System<UiSystem>();
    const Vec2 at = resume->GetComponent<RectTransform>()->screenCenter();
    SceneObject* hit = ui->HitTest(at).get();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, panel);
    Tap(*resume);
    EXPECT_TRUE(manager->gamePause);

    const auto before = admob().currentInterstitial();
    Run(2.0);
    SceneObject* close = Overlay("Full Screen/Close");
    ASSERT_TRUE(close->activeInHierarchy());
    Tap(*close);
    EXPECT_FALSE(stage().fullScreenUp());
    EXPECT_EQ(rt().time().timeScale, 0);  // still paused, as before the ad
    EXPECT_EQ(sound.backend().EffectiveGain(), gain);
    // The closed event's request runs on the main thread at the frame after the event.
    ASSERT_TRUE(RunUntilLogged("HandleInterstitialClosed event received"));
    EXPECT_NE(admob().currentInterstitial(), before);
    EXPECT_TRUE(before->isDestroyed());
    EXPECT_TRUE(admob().currentInterstitial()->isLoading());
    Tap(*resume);
    EXPECT_FALSE(manager->gamePause);
    EXPECT_EQ(rt().time().timeScale, 1);
}

// While a full-screen ad is up the keys and the controller are its own: neither Escape nor
// Return reaches the pause window under it, and the controller's A closes the ad once its
// close button shows, without pressing anything beneath.
TEST_F(AdsTest, KeysAndTheControllerReachTheAdAndNotTheGameUnderIt) {
    OpenLoaded();
    manager->Pause();
    Frame();
    ASSERT_TRUE(stage().fullScreenUp());
    for (Key k : {Key::Escape, Key::Return}) {
        rt().input().QueueKey(k, true);
        Frame();
        rt().input().QueueKey(k, false);
        Frame();
    }
    EXPECT_TRUE(stage().fullScreenUp());  // its close button is not there yet
    EXPECT_TRUE(manager->gamePause);
    Run(2.0);
    GamepadState pad;
    pad.connected = true;
    pad.confirmWentDown = true;
    rt().input().SetGamepad(pad);
    Frame();
    EXPECT_FALSE(stage().fullScreenUp());
    Frames(2);
    EXPECT_TRUE(manager->gamePause);
    EXPECT_EQ(rt().time().timeScale, 0);
}

// A tap on the top banner opens the advertiser's page over the game, which sends the opening
// and leaving events; coming back closes it, with its closed event, and gives the game back.
TEST_F(AdsTest, ATappedBannerOpensItsPageUntilThePlayerComesBack) {
    OpenLoaded();
    facade()->hideAdmobSmartBanner();
    facade()->showAdmobBannerOne();
    Run(0.6);
    ASSERT_EQ(stage().banners().size(), 1u);
    Tap(*Overlay("Banners/Banner 1"));
    ASSERT_TRUE(stage().fullScreenUp());
    EXPECT_TRUE(stage().CloseAvailable());
    EXPECT_EQ(rt().time().timeScale, 0);
    EXPECT_TRUE(Logged("HandleAdOpened event received"));
    EXPECT_TRUE(Logged("HandleAdLeftApplication event received"));
    EXPECT_FALSE(Logged("HandleAdClosed event received"));
    Tap(*Overlay("Full Screen/Close"));
    EXPECT_FALSE(stage().fullScreenUp());
    EXPECT_EQ(rt().time().timeScale, 1);
    EXPECT_TRUE(RunUntilLogged("HandleAdClosed event received"));
    EXPECT_EQ(stage().banners().size(), 1u);  // the banner stays
}

TEST_F(AdsTest, AnInterstitialNotReadyFallsBackToTheVideoInterstitial) {
    OpenLoaded();
    admob().RequestInterstitial();  // loading again for half a second
    facade()->showAdmobInterstitial();
    Frame();
    EXPECT_TRUE(Logged("Interstitial is not ready yet"));
    ASSERT_TRUE(stage().fullScreenUp());
    EXPECT_EQ(stage().fullScreen()->network, "video");
}

TEST_F(AdsTest, AFailedInterstitialFallsBackAtOnceAndIsNeverRetried) {
    OpenLoaded();
    networks().SetMode(AdMode::Fail);  // the video's default placement is loaded already
    admob().RequestInterstitial();
    const std::string failed =
        "HandleInterstitialFailedToLoad event received with message: Network error";
    ASSERT_TRUE(RunUntilLogged(failed));
    // Its fallback ran first, on the main thread.
    ASSERT_TRUE(stage().fullScreenUp());
    EXPECT_EQ(stage().fullScreen()->network, "video");
    Run(2.1);
    stage().Close();
    Run(5);
    EXPECT_EQ(CountLogged(failed), 1u);
    EXPECT_FALSE(admob().currentInterstitial()->isLoading());
    facade()->showAdmobInterstitial();
    Frame();
    EXPECT_TRUE(Logged("Interstitial is not ready yet"));
}

TEST_F(AdsTest, BannersReplaceThemselvesAndHidesBeforeAnyRequestDoNothing) {
    Open(1, 1);
    Ads& ads = *rt().persistentScene().FindRoot("Ads")->GetComponent<Ads>();
    ads.hideAdmobBannerOne();  // never requested: nothing, and the caller goes on
    ads.hideAdmobBanenrTwo();
    ads.hideAdmobSmartBanner();
    EXPECT_EQ(ads.admob->smartBanner(), nullptr);
    Frame();  // the level controller's smart banner
    ads.showAdmobSmartBanner();
    ads.showAdmobBannerOne();
    ads.showAdmobBannerTwo();
    Run(0.6);
    ASSERT_EQ(stage().banners().size(), 3u);  // one smart banner, not two
    EXPECT_EQ(CountLogged("HandleAdLoaded event received"), 1u);  // the top banner's handler
    ads.hideAdmobSmartBanner();
    ads.hideAdmobSmartBanner();  // destroys the same banner again
    EXPECT_EQ(ads.admob->smartBanner()->destroyCount(), 2);
    ads.hideAdmobBannerOne();
    ASSERT_EQ(stage().banners().size(), 1u);
    EXPECT_EQ(stage().banners()[0].position, AdScreenPosition::TopRight);
    Frame();
    EXPECT_TRUE(Overlay("Banners/Banner 1")->activeInHierarchy());
    EXPECT_FALSE(Overlay("Banners/Banner 2")->activeInHierarchy());
}

TEST_F(AdsTest, TheRewardedAdPlaysOnceAndIsNotLoadedAgain) {
    OpenLoaded();
    facade()->showAdmobRewardedVideo();
    ASSERT_TRUE(stage().fullScreenUp());
    Run(5.1);
    EXPECT_FALSE(stage().fullScreenUp());
    ASSERT_TRUE(RunUntilLogged("HandleRewardedAdClosed event received"));
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_EQ(prefs().GetInt("Cash"), 0);  // it pays no currency
    facade()->showAdmobRewardedVideo();
    EXPECT_TRUE(Logged("Rewarded ad is not ready yet"));
    EXPECT_FALSE(stage().fullScreenUp());
}

TEST_F(AdsTest, TestModeUsesTheNetworksTestIdentifiersWhateverTheFieldsHold) {
    Open(1, 1);
    struct Case {
        bool testMode;
        const char* app;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    const Case cases[] = {
        {true, "sim-mobile~test-app", "sim-mobile/test-banner", "sim-mobile/test-interstitial",
         "sim-mobile/test-rewarded"},
        {false, "our-app", "our-banner", "our-interstitial", "our-rewarded"},
    };
    for (const Case& c : cases) {
        SceneObject& holder = rt().activeScene()->CreateObject("Holder");
        holder.SetActive(false);
        SceneObject& o = holder.AddChild("Ads Copy");
        o.AddComponent<Ads>().testMode = c.testMode;
        auto& m = o.AddComponent<MyAdmobScript>();
        m.appId = "our-app";
        m.bannerOneId = m.bannerTwoId = m.smartBannerId = "our-banner";
        m.interstitialId = "our-interstitial";
        m.rewardedVideoId = "our-rewarded";
        holder.SetActive(true);  // created now
        EXPECT_EQ(m.appId, c.app);
        for (const std::string* id : {&m.bannerOneId, &m.bannerTwoId, &m.smartBannerId})
            EXPECT_EQ(*id, c.banner);
        EXPECT_EQ(m.currentInterstitial()->adUnit(), c.interstitial);
        EXPECT_EQ(m.currentRewardedAd()->adUnit(), c.rewarded);
        const AdRequest r = m.currentInterstitial()->lastRequest();
        EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r.gender, AdGender::Male);
        EXPECT_EQ(r.birthday, (AdDate{1985, 1, 1}));
        EXPECT_TRUE(r.childDirectedSet);
        EXPECT_FALSE(r.childDirected);
        EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
        rt().Destroy(holder);
        Frame();
    }
    EXPECT_TRUE(networks().mobile().pauseWhileFullScreen());
}

TEST_F(AdsTest, RemoveAdsStoresOneAndHoldsNothingBack) {
    OpenLoaded();
    facade()->RemoveAds();
    EXPECT_EQ(prefs().GetInt("RemoveAds"), 1);
    facade()->showAdmobInterstitial();
    EXPECT_TRUE(stage().fullScreenUp());
}

}  // namespace
}  // namespace parkade
