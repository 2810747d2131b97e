// Level 1's lesson panel: up while the player reads it, gone a few seconds after the car first
// moves, and never under a result window.
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using LessonPanelTest = GamePlayTest;

constexpr const char* kPanel = "Levels/Level 1/Lesson/Panel";

TEST_F(LessonPanelTest, ItStaysWhileTheCarStandsAndFadesOutAfterItMoves) {
    Open(1, 1);
    Run(10);
    EXPECT_TRUE(Active(kPanel)) << "standing still, the player is still reading";
    manager->vehicle->GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    Run(1);
    EXPECT_TRUE(Active(kPanel));
    Run(2.3);
    ASSERT_TRUE(Active(kPanel));
    EXPECT_LT(Get(std::string(kPanel) + "/Text").GetComponent<Text>()->drawColor().a, 1);
    Run(1);
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(LessonPanelTest, TheEndOfTheLevelTakesItAwayAtOnce) {
    Open(1, 1);
    Frame();
    manager->GameOver = true;
    Frames(2);
    EXPECT_TRUE(Active(kFailWindow));
    EXPECT_FALSE(Active(kPanel));
}

}  // namespace
}  // namespace parkade
