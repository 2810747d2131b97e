// The level controller's three advert calls go to the registered facade, in the order of each
// operation, and are skipped while none is registered (the ads object is not in the game yet).
#include "tests/level/recording_ads.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct AdCallsTest : GamePlayTest {
    RecordingAds ads;
    AdCallsTest() { RegisterAds(&ads); }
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
    // Outside a frame each load takes effect at once, so the level is opened again after it.
    manager->Home();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideBanner", "showInterstitial"}));
    Open(1, 1);
    ads.calls.clear();
    manager->Next();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideBanner", "showInterstitial"}));
    Open(1, 1);
    ads.calls.clear();
    manager->Restart();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideBanner", "showInterstitial"}));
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
