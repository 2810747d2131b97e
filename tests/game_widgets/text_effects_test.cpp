// Counting and typing on labels, and the component leaving once it has nothing left to do.
#include "game/results/text_effects.h"
#include "engine/ui/text.h"
#include "game/results/sliding_number.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Checks number counts, typed messages and a sliding number that write to a label over several
// frames, then remove their own component. A test starts an effect, steps frames of chosen length
// and reads the label in between. Removal comes on a later frame than the final text, so text and
// component are checked separately. The label begins as "editor", which is not a number and shows
// whether an effect wrote anything.
struct TextEffectsTest : WidgetFixture {
    SceneObject* labelObject = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        Load([&](Scene& s) {
            labelObject = &s.CreateObject("Label");
            label = &labelObject->AddComponent<Text>();
            label->SetText("editor");
        });
    }
    // Adds a new component on every call, so keep the returned reference when one effect must
    // receive several calls, and don't use it after the component has left.
    TextEffects& Effect() { return labelObject->AddComponent<TextEffects>(); }
    bool HasEffect() const { return labelObject->GetComponent<TextEffects>() != nullptr; }
};

TEST_F(TextEffectsTest, CountTakesFourTenthsOfASecondAndTheComponentLeavesOnTheNextFrame) {
    Effect().ShowNumberCount(250);
    // 0.2 s of the 0.4 s count: half of 250 is 125.
    Frames(2, 0.1);
    EXPECT_EQ(label->text(), "125");
    Frames(2, 0.1);
    EXPECT_EQ(label->text(), "250");
    EXPECT_TRUE(HasEffect());
    Frame(0.1);
    EXPECT_FALSE(HasEffect());
    EXPECT_EQ(label->text(), "250");
    EXPECT_EQ(labelObject->GetComponent<Text>(), label);  // the label stays
}

TEST_F(TextEffectsTest, CountToZeroOnAFreshComponentLeavesTheLabelAsItWas) {
    Effect().ShowNumberCount(0);
    Frame();
    EXPECT_FALSE(HasEffect());
    EXPECT_EQ(label->text(), "editor");
}

TEST_F(TextEffectsTest, CountsShowWholeNumbersWithHalvesAwayFromZero) {
    struct Case {
        float target;
        const char* afterOneFifth;  // 0.2 s: half way
    };
    // Halves before rounding: -20, 12.5, 2.5, -2.5 and 0.5. The label still holds the last case's
    // result, yet 25 gives 13, so the count starts from zero and not from the number shown.
    const Case cases[] = {{-40, "-20"}, {25, "13"}, {5, "3"}, {-5, "-3"}, {1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        TextEffects& fx = Effect();
        fx.ShowNumberCount(c.target);
        Frame(0.2);
        EXPECT_EQ(label->text(), c.afterOneFifth);
        // Finishes the remaining 0.2 s and leaves frames for the removal, so the next case doesn't
        // find an old component on the label.
        Run(0.4, 0.1);
        EXPECT_FALSE(HasEffect());
    }
}

TEST_F(TextEffectsTest, CountStandsStillWhileTheTimeScaleIsZero) {
    Effect().ShowNumberCount(250);
    Frame(0.1);
    rt.SetTimeScale(0);
    Run(1.0);
    EXPECT_EQ(label->text(), "63");  // 62.5
    EXPECT_TRUE(HasEffect());
    rt.SetTimeScale(1);
    // 0.3 s of the count remain after the pause; the extra 0.05 s absorbs rounding in the summed
    // frame times.
    Run(0.35, 0.05);
    EXPECT_EQ(label->text(), "250");
}

TEST_F(TextEffectsTest, AddCountStartsFromTheNumberShown) {
    label->SetText("100");
    Effect().ShowAddNumberCount(50);
    // Half of the added 50 on top of 100 gives 125.
    Frame(0.2);
    EXPECT_EQ(label->text(), "125");
    Run(0.3, 0.1);
    EXPECT_EQ(label->text(), "150");
}

TEST_F(TextEffectsTest, AddCountOnALabelWithoutANumberIsRefusedWithALogLine) {
    Effect().ShowAddNumberCount(50);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].find("does not show a number"), std::string::npos);
    Frame();
    EXPECT_EQ(label->text(), "editor");
    EXPECT_FALSE(HasEffect());
}

TEST_F(TextEffectsTest, TypingOnlyComponentTypesTheWholeMessageBeforeLeaving) {
    TextEffects& fx = Effect();
    // In UTF-8 "é" takes two bytes, so the steps below show that typing advances by characters,
    // not bytes.
    fx.ShowText("Hé!");
    EXPECT_EQ(label->text(), "H");  // the first character at once
    Frames(2);                      // one frame, then at least 0.01 s
    EXPECT_EQ(label->text(), "Hé");
    label->SetText("X");  // typing appends to whatever the label holds
    Frames(2);
    EXPECT_EQ(label->text(), "X!");
    EXPECT_TRUE(HasEffect());
    Frames(3);
    EXPECT_FALSE(HasEffect());
}

TEST_F(TextEffectsTest, NewMessageReplacesTheOneBeingTyped) {
    TextEffects& fx = Effect();
    fx.ShowText("abcdef");
    Frames(2);
    fx.ShowText("xy");
    // The label is cleared first: "x", not the old letters followed by "x".
    EXPECT_EQ(label->text(), "x");
    Run(0.5);
    EXPECT_EQ(label->text(), "xy");
    EXPECT_FALSE(HasEffect());
}

TEST_F(TextEffectsTest, SwitchingTheLabelOffEndsTheTypingAndTheComponentLeavesWhenBackOn) {
    Effect().ShowText("abcdef");
    labelObject->SetActive(false);
    Run(0.5);
    labelObject->SetActive(true);
    Frames(2);
    // Only the letter typed before the switch-off remains; typing doesn't resume.
    EXPECT_EQ(label->text(), "a");
    EXPECT_FALSE(HasEffect());
}

TEST_F(TextEffectsTest, SlidingNumberAddsToItsTargetSoTwoQuickAddsBothCount) {
    SlidingNumber& n = labelObject->AddComponent<SlidingNumber>();
    n.SetNumber(100);
    Frames(2, 1.0 / 3);  // 1.5 per second: half way each frame
    ASSERT_EQ(label->text(), "100");
    // The first add makes the target 150, the second 200. Adding to the number shown, still 100,
    // would lose one of them. The component is still there because it leaves a frame after
    // reaching its target.
    n.AddToNumber(50);
    n.AddToNumber(50);
    Frame(1.0 / 3);
    EXPECT_EQ(label->text(), "150");
    Frame(1.0 / 3);
    EXPECT_EQ(label->text(), "200");
    Frame(1.0 / 3);
    EXPECT_EQ(labelObject->GetComponent<SlidingNumber>(), nullptr);
}

}  // namespace
}  // namespace parkade
