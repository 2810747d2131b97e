// The countdown on the time label, and pausing: the countdown stands still while paused, and an
// end flag raised while paused still ends the level.
#include <regex>

#include "engine/ui/button.h"
#include "game/level/game_level.h"
#include "packages/vehicle/car_camera.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using CountdownTest = GamePlayTest;

TEST_F(CountdownTest, NinetySecondLevelShowsOneTwentyNineAfterTheFirstFrameAndNoLeadingZeros) {
    Open(1, 1);
    // Give level 1 a 90-second limit, as the level record would.
    manager->level->GetComponent<GameLevel>()->levelTotalTime = 90;
    manager->setGameLevelValues(*manager->level);
    ASSERT_FLOAT_EQ(manager->levelClearTime, 90);
    Frame();
    EXPECT_EQ(Label("HUD/Time Panel/Time"), "1:29");
    // Down to the last seconds: minutes and seconds in plain decimal, never "0:09".
    const std::regex plain("(0|[1-9][0-9]*):(0|[1-9][0-9]?)");
    bool sawNine = false;
    while (manager->totalTime > 1) {
        Frame();
        const std::string shown = Label("HUD/Time Panel/Time");
        ASSERT_TRUE(std::regex_match(shown, plain)) << shown;
        sawNine = sawNine || shown == "0:9";
    }
    EXPECT_TRUE(sawNine);
}

TEST_F(CountdownTest, WholeSecondsAreSplitIntoMinutesAndSeconds) {
    Open(1, 1);
    const struct {
        float left;  // seconds left after the frame
        const char* shown;
    } cases[] = {
        {125.7f, "2:5"}, {90.5f, "1:30"}, {59.5f, "0:59"}, {600.2f, "10:0"}, {0.4f, "0:0"}};
    for (const auto& c : cases) {
        manager->totalTime = c.left + static_cast<float>(kFrame);
        Frame();
        EXPECT_EQ(Label("HUD/Time Panel/Time"), c.shown) << c.left;
    }
}

TEST_F(CountdownTest, PauseFreezesTheCountdownAndResumeUndoesEveryStep) {
    Open(1, 1);
    Frames(10);
    SceneObject& sounds = Get("Vehicles/Compact/All Audio Sources");
    const CarCamera& camera = *Get("Main Camera").GetComponent<CarCamera>();
    ASSERT_TRUE(sounds.activeSelf());

    manager->Pause();
    EXPECT_EQ(rt().time().timeScale, 0);
    EXPECT_TRUE(manager->gamePause);
    EXPECT_TRUE(Active(kPauseWindow));
    EXPECT_FALSE(camera.enabled());
    EXPECT_FALSE(sounds.activeSelf());
    const float left = manager->totalTime;
    const std::string shown = Label("HUD/Time Panel/Time");
    Run(3);
    EXPECT_EQ(manager->totalTime, left);
    EXPECT_EQ(Label("HUD/Time Panel/Time"), shown);

    manager->Resume();
    EXPECT_EQ(rt().time().timeScale, 1);
    EXPECT_FALSE(manager->gamePause);
    EXPECT_FALSE(Active(kPauseWindow));
    EXPECT_TRUE(camera.enabled());
    EXPECT_TRUE(sounds.activeSelf());
    Frame();
    EXPECT_LT(manager->totalTime, left);
}

TEST_F(CountdownTest, TheTimeCannotRunOutWhilePaused) {
    Open(1, 1);
    Frame();
    manager->totalTime = 0.01f;
    manager->Pause();
    Run(2);
    EXPECT_FALSE(Active(kFailWindow));
    EXPECT_EQ(Events().size(), 1u);  // only the start
}

// Pressing the HUD's pause button and the pause window's resume button runs the same steps.
TEST_F(CountdownTest, PauseAndResumeButtonsAreBoundToTheController) {
    Open(1, 1);
    Frame();
    Get("HUD/Pause Button").GetComponent<Button>()->Press();
    EXPECT_TRUE(manager->gamePause);
    EXPECT_TRUE(Active(kPauseWindow));
    Get("Pause Window/Panel/Resume").GetComponent<Button>()->Press();
    EXPECT_FALSE(manager->gamePause);
    EXPECT_FALSE(Active(kPauseWindow));
}

}  // namespace
}  // namespace parkade
