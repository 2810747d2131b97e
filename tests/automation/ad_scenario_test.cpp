// End to end through the driver with the ad networks: a level's Next shows the interstitial over
// the game, which takes every click until the player closes it, and then the game goes on; with
// no fill nothing is ever shown and nothing waits.
#include "driver_fixture.h"

namespace parkade::test {
namespace {

class AdScenario : public DriverFixture {
protected:
    void SetUp() override {}

    // Completes level 1 at once and presses the window's Next.
    void CompleteAndNext() {
        Ok(R"({"cmd":"seconds","s":1})");  // both networks have their ads
        Ok(R"({"cmd":"set","path":"Game Manager","component":"GameManager","field":"LevelComplete","value":true})");
        Ok(R"({"cmd":"until","path":"Level Complete Window","active":true})");
        Ok(R"({"cmd":"seconds","s":1})");
        Ok(R"({"cmd":"click","path":"Level Complete Window/Body/Buttons/Next"})");
        Ok(R"({"cmd":"frames","n":1})");
    }
};

TEST_F(AdScenario, NextShowsTheInterstitialOverTheGameUntilThePlayerClosesIt) {
    adMode = AdMode::Fill;
    StartLevel(1);
    // A game started on the level has the ads object all the same: the level's banner comes.
    Ok(R"({"cmd":"seconds","s":1})");
    Json state = Ok(R"({"cmd":"ad_state"})");
    EXPECT_EQ(state["mode"], "fill");
    ASSERT_EQ(state["banners"].size(), 1u) << state.dump();
    EXPECT_EQ(state["banners"][0]["size"], "fullWidth");
    CompleteAndNext();
    state = Ok(R"({"cmd":"ad_state"})");
    ASSERT_TRUE(state["fullScreen"].is_object()) << state.dump();
    EXPECT_EQ(state["fullScreen"]["network"], "mobile");
    EXPECT_EQ(state["fullScreen"]["kind"], "interstitial");
    EXPECT_EQ(state["fullScreen"]["close"], false);
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["timeScale"], 0.0);
    // Next went on to the menus, whose buttons are under the ad; the close button waits for its
    // countdown.
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["scene"], "Selection");
    Json covered = Send(R"({"cmd":"click","path":"Menu/Level Selection/Pages/Page 1/Level 1"})");
    EXPECT_EQ(covered["error"].get<std::string>().rfind(
                  "\"Ad Overlay/Full Screen\" covers \"Menu/Level Selection/Pages/Page 1/Level 1\"", 0),
              0u)
        << covered.dump();
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Ad Overlay/Full Screen/Close"})")["ok"], false);
    Ok(R"({"cmd":"seconds","s":2})");
    Ok(R"({"cmd":"click","path":"Ad Overlay/Full Screen/Close"})");
    Ok(R"({"cmd":"frames","n":2})");
    state = Ok(R"({"cmd":"ad_state"})");
    EXPECT_TRUE(state["fullScreen"].is_null());
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["timeScale"], 1.0);
    // The next interstitial is on its way, and the menus take clicks again.
    bool loading = false;
    for (const Json& ad : state["mobile"]["ads"])
        loading = loading || (ad["kind"] == "interstitial" && ad["state"] == "loading");
    EXPECT_TRUE(loading) << state.dump();
    Ok(R"({"cmd":"click","path":"Menu/Level Selection/Pages/Page 1/Level 1"})");
    Ok(R"({"cmd":"frames","n":2})");
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["scene"], "Game Play");
}

TEST_F(AdScenario, WithNoFillNothingIsShownAndNothingWaits) {
    adMode = AdMode::Fill;  // switched at run time
    StartLevel(1);
    EXPECT_EQ(Ok(R"({"cmd":"ads","mode":"nofill"})")["mode"], "nofill");
    Ok(R"({"cmd":"call","path":"Game Manager","component":"GameManager","method":"Restart"})");
    Ok(R"({"cmd":"frames","n":2})");
    EXPECT_TRUE(Ok(R"({"cmd":"ad_state"})")["fullScreen"].is_null());
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["timeScale"], 1.0);
    CompleteAndNext();
    Json state = Ok(R"({"cmd":"ad_state"})");
    EXPECT_TRUE(state["fullScreen"].is_null()) << state.dump();
    EXPECT_TRUE(state["banners"].empty()) << state.dump();
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["timeScale"], 1.0);
    Json bad = Send(R"({"cmd":"ads","mode":"sometimes"})");
    EXPECT_EQ(bad["error"], "\"mode\" must be one of fill, nofill, fail, slow, skip");
}

}  // namespace
}  // namespace parkade::test
