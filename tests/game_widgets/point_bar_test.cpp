// The segmented bar: which segments are lit after a sequence of settings.
#include <limits>
#include <string>

#include "game/ui/point_bar.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Checks a ten-segment bar by turning the active state of its child objects into a string of ones
// and zeros and comparing that with Value and EmptyValue. Children are read in the order they were
// added, so the leftmost character is the first segment. Each test gets a new bar that has already
// run one frame.
struct PointBarTest : WidgetFixture {
    SceneObject* holder = nullptr;
    PointBar* bar = nullptr;

    void SetUp() override {
        Load([&](Scene& s) {
            holder = &s.CreateObject("Points");
            for (int i = 0; i < 10; ++i) holder->AddChild("Segment" + std::to_string(i));
            bar = &holder->AddComponent<PointBar>();
        });
        Frame();
    }
    // "1110000000" for the first three lit.
    std::string Lit() const {
        std::string s;
        for (size_t i = 0; i < holder->childCount(); ++i)
            s += holder->child(i)->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(PointBarTest, StartsWithEverySegmentOff) {
    EXPECT_EQ(Lit(), "0000000000");
    EXPECT_EQ(bar->Value, 0);
    // Not 10, although nothing is lit: EmptyValue changes only when a setting relights the
    // segments, as setBarValue(3) does when it leaves 7.
    EXPECT_EQ(bar->EmptyValue, 0);
}

TEST_F(PointBarTest, SequenceOfSettingsLightsTheExpectedSegments) {
    // Plain functions: g++'s alignment check misreports calls through member-function pointers.
    constexpr auto kSet = [](PointBar& b, int32_t v) { b.setBarValue(v); };
    constexpr auto kAdd = [](PointBar& b, int32_t v) { b.addBars(v); };
    constexpr auto kSubtract = [](PointBar& b, int32_t v) { b.subtractBars(v); };
    struct Step {
        const char* what;
        void (*op)(PointBar&, int32_t);
        int32_t arg;
        const char* lit;
        int32_t value, empty;
    };
    // The order of the rows matters, as each starts from the state the last one left. Subtracting
    // 6 is refused because EmptyValue is 5, while 4 passes and gives 5 - 4 = 1. Settings of 10 and
    // 0 change Value alone; the segments and EmptyValue stay as they were.
    const Step steps[] = {
        {"setBarValue(3)", kSet, 3, "1110000000", 3, 7},
        {"addBars(2)", kAdd, 2, "1111100000", 5, 5},
        {"subtractBars(6)", kSubtract, 6, "1111100000", 5, 5},
        {"subtractBars(4)", kSubtract, 4, "1000000000", 1, 9},
        {"setBarValue(10)", kSet, 10, "1000000000", 10, 9},
        {"setBarValue(0)", kSet, 0, "1000000000", 0, 9},
        {"setBarValue(9)", kSet, 9, "1111111110", 9, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.op(*bar, s.arg);
        EXPECT_EQ(Lit(), s.lit);
        EXPECT_EQ(bar->Value, s.value);
        EXPECT_EQ(bar->EmptyValue, s.empty);
    }
}

// Bar values come from scenes and bound buttons; past the int range they wrap, never undefined.
TEST_F(PointBarTest, AddingAndSubtractingPastTheIntRangeWraps) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Leaves four segments lit and EmptyValue at 6. The huge values below do not alter either, so
    // the later subtractions are still measured against 6.
    bar->setBarValue(4);
    bar->setBarValue(kMax);
    bar->addBars(1);
    EXPECT_EQ(bar->Value, kMin);
    // Twice the minimum is -2^32, which wraps to 0 in 32 bits.
    bar->addBars(kMin);
    EXPECT_EQ(bar->Value, 0);
    bar->subtractBars(kMin);  // below EmptyValue (6), so accepted
    EXPECT_EQ(bar->Value, kMin);
    bar->subtractBars(1);
    EXPECT_EQ(bar->Value, kMax);
    EXPECT_EQ(Lit(), "1111000000");
}

}  // namespace
}  // namespace parkade
