// The segmented bar: which segments are lit after a sequence of settings.
#include <string>

#include "game/ui/point_bar.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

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
    EXPECT_EQ(bar->EmptyValue, 0);
}

TEST_F(PointBarTest, SequenceOfSettingsLightsTheExpectedSegments) {
    struct Step {
        const char* what;
        void (PointBar::*op)(int32_t);
        int32_t arg;
        const char* lit;
        int32_t value, empty;
    };
    const Step steps[] = {
        {"setBarValue(3)", &PointBar::setBarValue, 3, "1110000000", 3, 7},
        {"addBars(2)", &PointBar::addBars, 2, "1111100000", 5, 5},
        {"subtractBars(6)", &PointBar::subtractBars, 6, "1111100000", 5, 5},
        {"subtractBars(4)", &PointBar::subtractBars, 4, "1000000000", 1, 9},
        {"setBarValue(10)", &PointBar::setBarValue, 10, "1000000000", 10, 9},
        {"setBarValue(0)", &PointBar::setBarValue, 0, "1000000000", 0, 9},
        {"setBarValue(9)", &PointBar::setBarValue, 9, "1111111110", 9, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (bar->*s.op)(s.arg);
        EXPECT_EQ(Lit(), s.lit);
        EXPECT_EQ(bar->Value, s.value);
        EXPECT_EQ(bar->EmptyValue, s.empty);
    }
}

}  // namespace
}  // namespace parkade
