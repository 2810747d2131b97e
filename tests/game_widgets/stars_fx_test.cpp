// Star reveal timing.
#include "game/results/stars_fx.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Checks the timing of a star reveal driven by game time. The setup starts with zero delay left,
// so the first star shows on the first frame and the next follows 0.5 s later. Three stars are
// wired but Stars is 2, which leaves the third hidden as a witness that the count, not the list
// length, ends the reveal.
struct StarsFxTest : WidgetFixture {
    SceneObject* stars[3] = {};
    StarsFX* fx = nullptr;

    void SetUp() override {
        Load([&](Scene& s) {
            SceneObject& root = s.CreateObject("Stars");
            fx = &root.AddComponent<StarsFX>();
            for (auto*& star : stars) {
                star = &root.AddChild("Star");
                star->SetActive(false);
                fx->starFX.emplace_back(star);
            }
            fx->Stars = 2;
            fx->delay = 0.5f;
            fx->currentDelay = 0;
        });
    }
};

TEST_F(StarsFxTest, RevealsOneStarPerDelayAndEndsAfterTheLastInterval) {
    Frame();
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_FALSE(stars[1]->activeSelf());
    Run(0.45);
    EXPECT_FALSE(stars[1]->activeSelf());
    Run(0.1);  // 0.55 s after the first
    EXPECT_TRUE(stars[1]->activeSelf());
    EXPECT_FALSE(fx->isEnd);
    Run(0.5);  // 1.05 s
    EXPECT_TRUE(fx->isEnd);
    EXPECT_EQ(fx->currentStar, 0);
    Run(2.0);
    EXPECT_FALSE(stars[2]->activeSelf());
    EXPECT_TRUE(stars[0]->activeSelf());  // shown stars stay shown
}

TEST_F(StarsFxTest, ResetHidesTheStarsAndRevealsAgainOneDelayLater) {
    Run(1.2);
    ASSERT_TRUE(fx->isEnd);
    // The reveal stops at two stars, so the third is switched on by hand to prove that Reset hides
    // the whole list.
    stars[2]->SetActive(true);
    fx->Reset();
    for (auto* star : stars) EXPECT_FALSE(star->activeSelf());
    // Reset waits a full 0.5 s before the first star, unlike the setup's zero delay.
    Run(0.45);
    EXPECT_FALSE(stars[0]->activeSelf());
    Run(0.1);
    EXPECT_TRUE(stars[0]->activeSelf());
}

TEST_F(StarsFxTest, StandsStillWhileTheGameIsPaused) {
    Frame();
    rt.SetTimeScale(0);
    // An unscaled clock would reach the second star after 0.5 s of these 3 s.
    Run(3.0);
    EXPECT_FALSE(stars[1]->activeSelf());
}

}  // namespace
}  // namespace parkade
