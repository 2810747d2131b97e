// The percentage bar: tweened fills by kind, the text, the instant setting, the points log line.
#include <algorithm>

#include "engine/ui/text.h"
#include "game/ui/bar.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Each test builds one bar through Open, feeds it a percentage, then runs frames and reads the
// fills' local scale and the label. A value of 75 becomes a width of 0.75, reached by a tween,
// while the label changes within the call. Open must come first, since it fills the pointers the
// tests use.
struct BarTest : WidgetFixture {
    Bar* bar = nullptr;
    SceneObject* fill1 = nullptr;
    SceneObject* fill2 = nullptr;
    Text* text = nullptr;

    void Open(Bar::BarType kind) {
        Load([&](Scene& s) {
            SceneObject& root = s.CreateObject("Bar");
            bar = &root.AddComponent<Bar>();
            bar->Bars = kind;
            fill1 = &root.AddChild("Fill");
            fill2 = &root.AddChild("Fill2");
            // Height and depth start away from 1, so a test can tell a tween that sets them to 1
            // from a call that changes the width alone.
            fill1->SetLocalScale({0, 0.8f, 0.5f});
            fill2->SetLocalScale({0, 0.8f, 0.5f});
            text = &root.AddChild("Value").AddComponent<Text>();
            // A marker text: finding it unchanged later proves that the bar never wrote its label.
            text->SetText("editor");
            bar->Bar1 = fill1;
            bar->Bar2 = fill2;
            bar->BarValue = text;
        });
    }
    TweenService& tweens() { return *rt.System<TweenService>(); }
};

TEST_F(BarTest, SingleWithTextTweensTheMainFillAndWritesThePercentAtOnce) {
    Open(Bar::BarType::SingleWithText);
    bar->SetBarValue(75);
    EXPECT_EQ(text->text(), "75 %");
    Run(0.75);
    EXPECT_GT(fill1->localScale().x, 0.3f);
    EXPECT_LT(fill1->localScale().x, 0.75f);
    Run(0.8);
    EXPECT_EQ(fill1->localScale(), (Vec3{0.75f, 1, 1}));  // height and depth become 1 too
    EXPECT_EQ(fill2->localScale().x, 0);
}

TEST_F(BarTest, DoubleBarsSecondFillTakesTwiceAsLong) {
    Open(Bar::BarType::Doubble);
    bar->SetBarValue(40);
    // The first fill has arrived by 1.55 s while the second is still short; at 3.05 s in total the
    // second has arrived too.
    Run(1.55);
    EXPECT_FLOAT_EQ(fill1->localScale().x, 0.4f);
    EXPECT_LT(fill2->localScale().x, 0.4f);
    Run(1.5);
    EXPECT_FLOAT_EQ(fill2->localScale().x, 0.4f);
    EXPECT_EQ(text->text(), "editor");
}

TEST_F(BarTest, DoubleWithTextMovesBothFillsTogether) {
    Open(Bar::BarType::DoubbleWithText);
    bar->SetBarValue(150);  // no clamping
    Run(1.55);
    EXPECT_FLOAT_EQ(fill1->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(fill2->localScale().x, 1.5f);
    EXPECT_EQ(text->text(), "150 %");
}

TEST_F(BarTest, TextKindWritesTheGeneralFormatAndMovesNoFill) {
    Open(Bar::BarType::Text);
    bar->SetBarValue(62.5f);
    EXPECT_EQ(text->text(), "62.5 %");
    EXPECT_EQ(tweens().activeCount(), 0u);
    bar->SetBarValue(100.0f / 3);
    // Seven significant digits, with no rounding to a fixed number of decimals.
    EXPECT_EQ(text->text(), "33.33333 %");
}

TEST_F(BarTest, PointBarKindAndUnknownKindsIgnoreSetBarValue) {
    Open(Bar::BarType::PointBar);
    for (int kind : {5, 6, -1}) {
        // The same bar is reused for each number, so a write or tween caused by an earlier kind
        // would also show in later passes.
        bar->Bars = static_cast<Bar::BarType>(kind);
        bar->SetBarValue(50);
        EXPECT_EQ(tweens().activeCount(), 0u) << kind;
        EXPECT_EQ(text->text(), "editor") << kind;
    }
}

TEST_F(BarTest, SetValueChangesOnlyTheWidthAtOnce) {
    Open(Bar::BarType::Doubble);
    bar->setValue(50);
    EXPECT_EQ(fill1->localScale(), (Vec3{0.5f, 0.8f, 0.5f}));
    EXPECT_EQ(fill2->localScale().x, 0);
    EXPECT_EQ(text->text(), "editor");
}

TEST_F(BarTest, SetPointBarLogsTheTensOfTheRoundedValue) {
    Open(Bar::BarType::Single);
    bar->setPointBar(57);
    // 9.6 rounds to 10, which gives 1 ten; cutting off the fraction first would give 0.
    bar->setPointBar(9.6f);
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "Points = 5"), 1);
    EXPECT_EQ(log->lines.back(), "Points = 1");
}

}  // namespace
}  // namespace parkade
