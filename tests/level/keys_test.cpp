// The level with keys and a game controller, as a desktop player uses it: Escape (Start, B)
// pauses and resumes, the pause window and the result windows take arrows and Return (the d-pad
// and A), Escape in a result window goes home, and the camera key rests while a window is up.
#include "engine/graphics/graphics_components.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct KeysTest : GamePlayTest {
    KeysTest() { StandInScene("Selection", true); }

    void Tap(Key key) {
        rt().input().QueueKey(key, true);
        Frame();
        rt().input().QueueKey(key, false);
        Frame();
    }
    // One frame with the controller's button down, then one with it up.
    void Press(bool GamepadState::*edge) {
        GamepadState pad;
        pad.connected = true;
        pad.*edge = true;
        rt().input().SetGamepad(pad);
        Frame();
        rt().input().SetGamepad(GamepadState{.connected = true});
        Frame();
    }
};

TEST_F(KeysTest, EscapeStartAndBPauseAndResume) {
    Open(1, 1);
    Frame();
    Tap(Key::Escape);
    EXPECT_TRUE(manager->gamePause);
    EXPECT_TRUE(Active(kPauseWindow));
    EXPECT_EQ(rt().time().timeScale, 0);
    Tap(Key::Escape);
    EXPECT_FALSE(manager->gamePause);
    EXPECT_FALSE(Active(kPauseWindow));
    EXPECT_EQ(rt().time().timeScale, 1);

    Press(&GamepadState::startWentDown);
    EXPECT_TRUE(manager->gamePause);
    Press(&GamepadState::backWentDown);
    EXPECT_FALSE(manager->gamePause);
    Press(&GamepadState::backWentDown);
    EXPECT_TRUE(manager->gamePause);
    Press(&GamepadState::startWentDown);
    EXPECT_FALSE(manager->gamePause);
}

TEST_F(KeysTest, ThePauseWindowTakesArrowsAndReturnOrTheDpadAndA) {
    Open(1, 1);
    Frame();
    Tap(Key::Escape);
    // Resume has the focus first: Return resumes.
    Tap(Key::Return);
    EXPECT_FALSE(manager->gamePause);

    Tap(Key::Escape);
    Tap(Key::Down);
    Tap(Key::Down);
    Tap(Key::Up);  // back to Restart
    Tap(Key::Return);
    ASSERT_EQ(rt().activeSceneName(), "Game Play");
    GameManager* fresh = Get("Game Manager").GetComponent<GameManager>();
    EXPECT_NE(fresh, manager);
    EXPECT_FALSE(fresh->gamePause);
    EXPECT_EQ(rt().time().timeScale, 1);

    manager = fresh;
    Press(&GamepadState::startWentDown);
    Press(&GamepadState::upWentDown);  // wraps round to Home
    Press(&GamepadState::confirmWentDown);
    EXPECT_EQ(rt().activeSceneName(), "Selection");
    EXPECT_EQ(prefs().GetString("State"), "MainMenu");
}

// Escape in a result window is its Home button; with both windows up only the one on top
// listens, and Return presses its focused Next.
TEST_F(KeysTest, EscapeInAResultWindowGoesHomeAndReturnPressesTheFocusedButton) {
    Open(1, 1);
    Frame();
    manager->GameOver = true;
    Frame();
    ASSERT_TRUE(Active(kFailWindow));
    Tap(Key::Escape);
    EXPECT_EQ(rt().activeSceneName(), "Selection");
    EXPECT_EQ(prefs().GetString("State"), "MainMenu");

    Open(1, 1);
    Frame();
    manager->totalTime = 0.001f;
    manager->LevelComplete = true;
    Frame();
    ASSERT_TRUE(Active(kFailWindow));
    ASSERT_TRUE(Active(kCompleteWindow));
    Tap(Key::Return);
    EXPECT_EQ(rt().activeSceneName(), "Selection");
    EXPECT_EQ(prefs().GetString("State"), "LevelSelection");
    EXPECT_EQ(Events().back(), "Level 1 Time Up");  // no second press went to the failed window
}

TEST_F(KeysTest, TheCameraKeyRestsWhilePausedAndAfterTheEnd) {
    Open(1, 1);
    Frame();
    const Camera& chase = *Get("Main Camera").GetComponent<Camera>();
    Tap(Key::Escape);
    Tap(Key::C);
    EXPECT_TRUE(chase.enabled()) << "the view did not change under the pause window";
    Tap(Key::Escape);
    manager->GameOver = true;
    Frame();
    Tap(Key::C);
    EXPECT_TRUE(chase.enabled());
    Open(1, 1);
    Frame();
    Tap(Key::C);
    EXPECT_FALSE(Get("Main Camera").GetComponent<Camera>()->enabled())
        << "while driving the key switches the view";
}

}  // namespace
}  // namespace parkade
