// The view behind a result window, drawn as the window draws it: the orbiting camera and the
// spinning bay marker keep every frame different for a while, then the view rests and frame
// follows frame unchanged (which the renderer does not draw again), until the player moves.
#include <gtest/gtest.h>

#include <functional>

#include "app/interpolated_drawing.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_networks.h"
#include "game/level/end_of_level_rest.h"
#include "tests/drawing/drawn_game_play_fixture.h"

namespace parkade {
namespace {

struct ResultViewTest : DrawnGamePlayTest {
    RenderFrame last;

    ResultViewTest() { DrawBodiesBetweenSteps(rt(), *render); }
    // Runs a frame; true when what it would draw differs from the frame before.
    bool FrameChanged() {
        Frame();
        const RenderFrame& f = render->BuildFrame();
        const bool changed = !(f.camera == last.camera && f.sun == last.sun &&
                               f.lights == last.lights && f.items == last.items &&
                               f.ui == last.ui);
        last = f;
        return changed;
    }
    int ChangedFrames(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) n += FrameChanged() ? 1 : 0;
        return n;
    }
};

struct Ending {
    const char* name;
    std::function<void(GameManager&)> end;
};

TEST_F(ResultViewTest, TheViewBehindAResultWindowRestsUntilThePlayerMoves) {
    const Ending endings[] = {
        {"complete", [](GameManager& m) { m.LevelComplete = true; }},
        {"failed", [](GameManager& m) { m.GameOver = true; }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        MakeHost();
        AddDrawing();
        DrawBodiesBetweenSteps(rt(), *render);
        Open(1, 1);
        Run(1.0);
        e.end(*manager);
        const EndOfLevelRest& rest = FindComponent<EndOfLevelRest>();
        const int restFrames = static_cast<int>(rest.restAfterSeconds * 60);
        // The camera circles the car until then: every frame moves.
        EXPECT_EQ(ChangedFrames(restFrames - 30), restFrames - 30);
        ChangedFrames(60);
        ASSERT_TRUE(rest.resting());
        EXPECT_EQ(ChangedFrames(180), 0);
        EXPECT_EQ(rt().time().timeScale, 0);

        // Moving the mouse over the window sets it going again, and it rests again later.
        rt().input().QueuePointerMove(0, {200, 200});
        EXPECT_GE(ChangedFrames(60), 58);
        EXPECT_FALSE(rest.resting());
        ChangedFrames(restFrames + 30);
        EXPECT_TRUE(rest.resting());
    }
}

// Leaving the scene while it rests hands the next one a running clock, and a level still being
// played never rests, however long nobody touches it.
TEST_F(ResultViewTest, OnlyAnEndedLevelRestsAndLeavingItStartsTheClock) {
    Open(1, 1);
    const EndOfLevelRest& playing = FindComponent<EndOfLevelRest>();
    Run(playing.restAfterSeconds + 2);
    EXPECT_FALSE(playing.resting());
    EXPECT_EQ(rt().time().timeScale, 1);

    manager->GameOver = true;
    Run(playing.restAfterSeconds + 1);
    ASSERT_TRUE(FindComponent<EndOfLevelRest>().resting());
    ASSERT_TRUE(rt().LoadSceneNow("Game Play"));
    Frame();
    EXPECT_EQ(rt().time().timeScale, 1);
}

// A full-screen advert holds the clock too: the rest never starts the clock the advert stopped,
// and an advert that began over a resting view, then ended by itself, leaves the view to start
// on the next key. Whatever the order, the clock ends up going again.
TEST_F(ResultViewTest, ARestAndAnAdvertNeverLeaveTheClockStopped) {
    Open(1, 1);
    AdStage& stage = rt().System<AdNetworks>()->stage();
    FullScreenAd advert;
    advert.network = "test";
    const EndOfLevelRest& rest = FindComponent<EndOfLevelRest>();
    manager->GameOver = true;
    Frame();

    const uint64_t early = stage.ShowFullScreen(advert);
    Run(rest.restAfterSeconds + 1);
    EXPECT_FALSE(rest.resting());  // the advert's stop, not ours
    stage.RemoveFullScreen(early);
    EXPECT_EQ(rt().time().timeScale, 1);

    Run(rest.restAfterSeconds + 1);
    ASSERT_TRUE(rest.resting());
    const uint64_t late = stage.ShowFullScreen(advert);
    Run(1);
    stage.RemoveFullScreen(late);  // gives back the stopped clock it found
    EXPECT_EQ(rt().time().timeScale, 0);
    rt().input().QueueKey(Key::Space, true);
    Frame();
    rt().input().QueueKey(Key::Space, false);
    Frame();
    EXPECT_FALSE(rest.resting());
    EXPECT_EQ(rt().time().timeScale, 1);
}

}  // namespace
}  // namespace parkade
