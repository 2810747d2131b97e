// Toggles and their groups, the scrollbar and the slider, driven through the router and by
// scripts.
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace parkade::uitest {
namespace {

using Log = std::vector<std::string>;

class ToggleTest : public UiFixture {
protected:
    Log log;
    // Three toggles in a row in one group; "A" starts on. Each has a check mark image.
    void Build(bool allowSwitchOff) {
        Load([&](Scene& s) {
            SceneObject& canvas = MakeCanvas(s);
            canvas.AddComponent<ToggleGroup>().allowSwitchOff = allowSwitchOff;
            for (int i = 0; i < 3; ++i) {
                std::string name(1, char('A' + i));
                SceneObject& o = Box(canvas, name, {-300.0f + 300 * i, 0}, {200, 100});
                o.AddComponent<Image>();
                auto& check = Box(o, "Check", {0, 0}, {50, 50}).AddComponent<Image>();
                auto& t = o.AddComponent<Toggle>();
                t.graphic = &check;
                t.SetGroup(canvas.GetComponent<ToggleGroup>());
                t.SetIsOnWithoutNotify(i == 0);
            }
        });
        for (const char* n : {"A", "B", "C"})
            Toggle_(n).onValueChanged.AddListener(
                [this, n](bool on) { log.push_back(std::string(n) + (on ? ":on" : ":off")); });
        Frame();
    }
    Toggle& Toggle_(const char* name) {
        return *Find(std::string("Canvas/") + name).GetComponent<Toggle>();
    }
    Vec2 At(int i) { return {660.0f + 300 * i, 540}; }
};

TEST_F(ToggleTest, SwitchingOneOnInAGroupSwitchesTheOthersOff) {
    Build(/*allowSwitchOff=*/false);
    Tap(At(1));
    EXPECT_EQ(log, (Log{"A:off", "B:on"}));
    EXPECT_FALSE(Toggle_("A").isOn());
    EXPECT_FALSE(Find("Canvas/A/Check").GetComponent<Image>()->enabled());
    EXPECT_TRUE(Find("Canvas/B/Check").GetComponent<Image>()->enabled());
    // The last toggle on cannot be clicked off in this group.
    log.clear();
    Tap(At(1));
    EXPECT_TRUE(Toggle_("B").isOn());
    EXPECT_TRUE(log.empty());
    // A script switching one on gets the same exclusion (a settings dialog restoring a choice).
    Toggle_("C").SetIsOn(true);
    EXPECT_EQ(log, (Log{"B:off", "C:on"}));
    // Setting the value it already has notifies nobody.
    Toggle_("C").SetIsOn(true);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
    Build(/*allowSwitchOff=*/true);
    Tap(At(0));
    EXPECT_EQ(log, (Log{"A:off"}));
    EXPECT_FALSE(Find("Canvas").GetComponent<ToggleGroup>()->AnyTogglesOn());
    // A toggle that is not interactable ignores clicks; one switched off leaves the group.
    Toggle_("B").SetInteractable(false);
    Tap(At(1));
    EXPECT_FALSE(Toggle_("B").isOn());
    Find("Canvas/C").SetActive(false);
    Toggle_("A").SetIsOn(true);
    Toggle_("C").SetIsOn(true);  // not in the group while off: A stays on
    EXPECT_TRUE(Toggle_("A").isOn());
    EXPECT_EQ(Find("Canvas").GetComponent<ToggleGroup>()->ActiveToggles().size(), 2u);
}

class ScrollbarTest : public UiFixture {
protected:
    std::vector<float> changes;
    Scrollbar* bar = nullptr;
    // A 400x40 track across the screen centre (x 760..1160) with a handle a quarter long.
    void Build(int steps = 0) {
        Load([&](Scene& s) {
            SceneObject& o = Box(MakeCanvas(s), "Bar", {0, 0}, {400, 40});
            o.AddComponent<Image>();
            SceneObject& h = o.AddChild("Handle");
            AddRect(h, {.anchorMin = {0, 0}, .anchorMax = {0.25f, 1}, .size = {0, 0}});
            h.AddComponent<Image>();
            auto& sb = o.AddComponent<Scrollbar>();
            sb.handleRect = h.GetComponent<RectTransform>();
            sb.size = 0.25f;
            sb.numberOfSteps = steps;
        });
        bar = Find("Canvas/Bar").GetComponent<Scrollbar>();
        bar->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        Frame();
    }
    float HandleLeft() {
        return Find("Canvas/Bar/Handle").GetComponent<RectTransform>()->anchorMin().x;
    }
};

TEST_F(ScrollbarTest, ListenersHearOnlyRealChanges) {
    Build();
    bar->SetValue(1);
    bar->SetValue(1);
    bar->SetValue(7);  // clamped to 1: no change
    bar->SetValue(0);
    EXPECT_EQ(changes, (std::vector<float>{1, 0}));
    bar->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(HandleLeft(), 0.5f * 0.75f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ScrollbarTest, StepsSnapTheValue) {
    Build(/*steps=*/2);
    bar->SetValue(0.4f);  // rounds to 0: unchanged
    bar->SetValue(0.6f);
    bar->SetValue(0.9f);  // still 1
    EXPECT_EQ(changes, (std::vector<float>{1}));
}

TEST_F(ScrollbarTest, TheHandleIsDraggedAndAPressOnTheTrackJumpsIt) {
    Build();
    // Grab the handle (x 760..860) left of its centre; the grab point stays under the finger.
    Down({790, 540});
    MoveTo({940, 540});  // +150 px of a 300 px travel
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    MoveTo({1150, 540});  // past the end
    Up({1150, 540});
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // A press on the track brings the handle's centre there: its centre travels from 810 to
    // 1110, and 885 is a quarter of the way.
    Tap({885, 540});
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1, 0.25f}));
}

TEST_F(UiFixture, SlidersFollowThePointerAndStretchTheirFill) {
    std::vector<float> changes;
    Load([](Scene& s) {
        SceneObject& o = Box(MakeCanvas(s), "Slider", {0, 0}, {400, 40});
        o.AddComponent<Image>();
        SceneObject& fill = o.AddChild("Fill");
        AddRect(fill, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        fill.AddComponent<Image>();
        auto& sl = o.AddComponent<Slider>();
        sl.fillRect = fill.GetComponent<RectTransform>();
        sl.maxValue = 10;
        sl.wholeNumbers = true;
    });
    Slider& sl = *Find("Canvas/Slider").GetComponent<Slider>();
    sl.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Frame();
    auto& fill = *Find("Canvas/Slider/Fill").GetComponent<RectTransform>();
    EXPECT_EQ(fill.anchorMax().x, 0);  // value 0: an empty fill
    Down({760 + 130, 540});            // 32.5 % of the way: 3 in whole numbers
    EXPECT_EQ(sl.value(), 3);
    MoveTo({760 + 300, 540});
    MoveTo({760 + 302, 540});  // still 8: no second notification
    MoveTo({2000, 540});
    Up({2000, 540});
    EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));
    EXPECT_EQ(fill.anchorMax().x, 1);
    sl.SetValue(5);
    Frame();
    EXPECT_NEAR(fill.screenRect().width, 200, 0.01f);
}

}  // namespace
}  // namespace parkade::uitest
