// The level controller's three advert calls go to the registered facade, in the order of each
// operation, and are skipped while none is registered (the ads object is not in the game yet).
#include "game/ads/ad_facade.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

// Stands in for the ad networks, which cannot run here.
struct RecordingAds final : AdFacade {
    std::vector<std::string> calls;
    void showAdmobSmartBanner() override { calls.emplace_back("showBanner"); }
    void hideAdmobSmartBanner() override { calls.emplace_back("hideBanner"); }
    void showAdmobInterstitial() override { calls.emplace_back("showInterstitial"); }
};

struct AdCallsTest : GamePlayTest {
    RecordingAds ads;
    AdCallsTest() {
        RegisterAds(&ads);
        StandInScene("Selection", true);
    }
    ~AdCallsTest() override { RegisterAds(nullptr); }
};

TEST_F(AdCallsTest, EachOperationMakesItsAdvertCallsInOrder) {
    Open(1, 1);
    EXPECT_TRUE(ads.calls.empty());  // the banner waits for the first frame
    Frame();
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showBanner"});
    ads.calls.clear();
    manager->Pause();
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showInterstitial"});
    ads.calls.clear();
    manager->Resume();
    EXPECT_TRUE(ads.calls.empty());
    // Each of these loads a scene at once (outside a frame), so the level is opened again.
    for (const char* leave : {"Home", "Next", "Restart"}) {
        SCOPED_TRACE(leave);
        Open(1, 1);
        ads.calls.clear();
        GameManager& m = *manager;
        if (leave == std::string_view("Home")) m.Home();
        if (leave == std::string_view("Next")) m.Next();
        if (leave == std::string_view("Restart")) m.Restart();
        EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideBanner", "showInterstitial"}));
    }
}

TEST_F(AdCallsTest, WithoutARegisteredFacadeTheCallsAreSkipped) {
    RegisterAds(nullptr);
    Open(1, 1);
    Frame();
    manager->Pause();
    manager->Home();
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(prefs().GetString("State"), "MainMenu");  // the rest of Home still ran
}

}  // namespace
}  // namespace parkade
