// Opening and closing windows, and the body slide of a window coming to life.
#include "game/ui/dialogue.h"
#include "game/ui/show_dialogue_transition.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Build makes an inactive window, with or without a pair of transition objects, and the tests open
// and close it through Dialogue. Closing swaps the transitions at once but switches the window off
// through a delayed call, so the tests count frames around that delay. The last test builds its
// own panel to follow the body slide instead.
struct DialogueTest : WidgetFixture {
    SceneObject* window = nullptr;
    SceneObject* showFx = nullptr;
    SceneObject* hideFx = nullptr;
    Dialogue* dialogue = nullptr;

    void Build(bool transitions) {
        Load([&](Scene& s) {
            window = &s.CreateObject("Window");
            window->SetActive(false);
            dialogue = &window->AddComponent<Dialogue>();
            // Without transitions showFx and hideFx stay null, so tests that call Build(false)
            // must not touch them.
            if (transitions) {
                showFx = &window->AddChild("Show");
                hideFx = &window->AddChild("Hide");
                dialogue->ShowTransition = showFx;
                dialogue->HideTransition = hideFx;
            }
        });
    }
};

TEST_F(DialogueTest, WindowWithoutTransitionsStaysUpForOneTenthOfASecondAfterClosing) {
    Build(false);
    dialogue->ShowDialogue();
    EXPECT_TRUE(window->activeSelf());
    Frame();
    dialogue->HideDialogue();
    Frames(5);  // 0.083 s
    EXPECT_TRUE(window->activeSelf());
    Frames(2);  // 0.117 s
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(DialogueTest, TransitionsSwapOnShowAndHide) {
    Build(true);
    dialogue->ShowDialogue();
    EXPECT_TRUE(showFx->activeSelf());
    EXPECT_FALSE(hideFx->activeSelf());
    dialogue->HideDialogue();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(showFx->activeSelf());
    EXPECT_TRUE(hideFx->activeSelf());
    Run(0.2);
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(DialogueTest, CloseWaitsForGameTimeWhilePaused) {
    Build(true);
    dialogue->ShowDialogue();
    rt.SetTimeScale(0);
    dialogue->HideDialogue();
    // Far longer than the close delay, yet with the time scale at 0 none of it counts: the window
    // still needs its full delay after the clock restarts.
    Run(2.0);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(hideFx->activeSelf());
    rt.SetTimeScale(1);
    Frames(5);
    EXPECT_TRUE(window->activeSelf());
    Frames(2);
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(DialogueTest, ShowDuringTheCloseDelayDoesNotCancelTheClose) {
    Build(true);
    dialogue->ShowDialogue();
    dialogue->HideDialogue();
    // Two frames are about 0.033 s, so the close is still pending when the window is shown again.
    Frames(2);
    dialogue->ShowDialogue();
    EXPECT_TRUE(showFx->activeSelf());
    Run(0.2);
    EXPECT_FALSE(window->activeSelf());
    // activeSelf reads the object's own flag, so the show transition still reports true under a
    // window that is switched off.
    EXPECT_TRUE(showFx->activeSelf());
    EXPECT_FALSE(hideFx->activeSelf());
}

TEST_F(DialogueTest, TwoClosesLeaveTwoPendingCallsAndTheSecondChangesNothing) {
    Build(false);
    dialogue->ShowDialogue();
    dialogue->HideDialogue();
    dialogue->HideDialogue();
    // Each HideDialogue schedules its own call; the first to run switches the window off, and the
    // second finds it off already.
    EXPECT_EQ(rt.scheduledCallCount(), 2u);
    Run(0.2);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(rt.scheduledCallCount(), 0u);
}

TEST_F(DialogueTest, BodySlidesToHeightZeroOnlyTheFirstTimeItsObjectComesToLife) {
    SceneObject* panel = nullptr;
    SceneObject* body = nullptr;
    Load([&](Scene& s) {
        panel = &s.CreateObject("Panel");
        // Inactive from the start, so that loading the scene does not begin the slide.
        panel->SetActive(false);
        body = &panel->AddChild("Body");
        body->SetLocalPosition({30, -400, 2});
        panel->AddComponent<ShowDialogueTransition>().dialogueBody = body;
    });
    Run(0.5);
    EXPECT_FLOAT_EQ(body->localPosition().y, -400);  // not alive yet
    panel->SetActive(true);
    // Part of the way at 0.15 s and finished by 0.35 s, with x and z kept at 30 and 2.
    Run(0.15);
    EXPECT_GT(body->localPosition().y, -400);
    EXPECT_LT(body->localPosition().y, 0);
    Run(0.2);
    EXPECT_EQ(body->localPosition(), (Vec3{30, 0, 2}));

    // Put back at its starting height, so a second slide would be visible when the panel is
    // switched on again.
    body->SetLocalPosition({30, -400, 2});
    panel->SetActive(false);
    panel->SetActive(true);
    Run(0.5);
    EXPECT_FLOAT_EQ(body->localPosition().y, -400);
}

}  // namespace
}  // namespace parkade
