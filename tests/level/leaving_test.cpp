// The buttons that leave the level: Next's unlock rule, Home, Restart, and what they store.
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct LeavingTest : GamePlayTest {
    // The operation a button's first bound call runs on the level controller. (A press outside
    // a frame that reloads the scene would destroy the button while it is still being pressed,
    // so the reloading buttons are checked by their binding and the operation called directly.)
    std::string BoundOperation(std::string_view button) {
        const auto& bound = Get(button).GetComponent<Button>()->onClick.bound();
        if (bound.empty() || !bound[0].method) return "<nothing>";
        if (bound[0].target.get() != manager) return "<another target>";
        return bound[0].method->name;
    }
};


// The next level is unlocked only when the level just played is the highest unlocked one and
// not the scene's last.
TEST_F(LeavingTest, NextUnlocksTheNextLevelOnlyFromTheHighestUnlockedLevelBelowTheLast) {
    const struct {
        int levels, played, unlocked, after;
        const char* why;
    } cases[] = {
        {3, 3, 3, 3, "the last level of the scene"},
        {3, 1, 3, 3, "a level below the highest unlocked one"},
        {3, 2, 2, 3, "the highest unlocked level"},
        {20, 4, 4, 5, "the highest unlocked level 4 of 20"},
        {20, 20, 20, 20, "level 20 of 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.played, 1);
        prefs().SetInt("UnlockedLevels", c.unlocked);
        // Only the count of levels matters to the rule; the shipped scene has three.
        manager->Levels.resize(static_cast<size_t>(c.levels), manager->Levels[0]);
        manager->Next();
        EXPECT_EQ(prefs().GetInt("UnlockedLevels"), c.after);
    }
}

TEST_F(LeavingTest, NextWithNothingStoredUnlocksLevelOne) {
    Open(std::nullopt, std::nullopt);
    manager->Next();
    EXPECT_EQ(prefs().GetInt("UnlockedLevels"), 1);
}

// Next and Home store the scene state the menus open on, and open them.
TEST_F(LeavingTest, NextAndHomeStoreTheSceneStateAndOpenTheMenus) {
    // Pressed through the pointer, inside a frame, as a player presses them.
    auto tap = [&](const char* path) {
        const Vec2 at = Get(path).GetComponent<RectTransform>()->screenCenter();
        rt().input().QueuePointer(0, at, true);
        Frame();
        rt().input().QueuePointer(0, at, false);
        Frame();
    };
    Open(1, 1);
    Frame();
    manager->Pause();
    Frame();
    tap("Pause Window/Panel/Home");
    EXPECT_EQ(prefs().GetString("State"), "MainMenu");
    EXPECT_EQ(rt().time().timeScale, 1);
    EXPECT_EQ(rt().activeSceneName(), "Selection");

    Open(1, 1);
    Frame();
    manager->LevelComplete = true;
    Frames(120);  // the window's body slides in and its labels count up
    tap("Level Complete Window/Body/Buttons/Next");
    EXPECT_EQ(prefs().GetString("State"), "LevelSelection");
    // The cleared level's window raised it to 1, and Next from the highest level raised it again.
    EXPECT_EQ(prefs().GetInt("UnlockedLevels"), 2);
    EXPECT_EQ(rt().activeSceneName(), "Selection");
}

TEST_F(LeavingTest, RestartLoadsTheLevelAfreshAtFullSpeed) {
    Open(2, 4);
    Frames(5);
    manager->Pause();
    EXPECT_EQ(BoundOperation("Pause Window/Panel/Restart"), "Restart");
    manager->Restart();  // outside a frame the load takes effect at once
    EXPECT_EQ(rt().time().timeScale, 1);
    GameManager* fresh = Get("Game Manager").GetComponent<GameManager>();
    EXPECT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gamePause);
    EXPECT_FALSE(Active(kPauseWindow));
    EXPECT_FALSE(Active("Loading"));
    EXPECT_EQ(Events().back(), "Level 2 start with car 4");
}

TEST_F(LeavingTest, TheResultWindowsButtonsAreBoundToTheController) {
    Open(1, 1);
    Frame();
    manager->GameOver = true;
    Frame();
    ASSERT_TRUE(Active(kFailWindow));
    EXPECT_EQ(BoundOperation("Level Failed Window/Body/Buttons/Restart"), "Restart");
    EXPECT_EQ(BoundOperation("Level Failed Window/Body/Buttons/Home"), "Home");
    EXPECT_EQ(BoundOperation("Level Complete Window/Body/Buttons/Restart"), "Restart");
    EXPECT_EQ(BoundOperation("Level Complete Window/Body/Buttons/Home"), "Home");
    manager->Restart();
    EXPECT_FALSE(Active(kFailWindow));
    EXPECT_EQ(Events().back(), "Level 1 start with car 1");
}

}  // namespace
}  // namespace parkade
