// Pointer routing: hits, blocking, bubbling, press/drag/release/click sequences, several
// pointers at once.
#include "tests/ui/ui_fixture.h"

namespace parkade::uitest {
namespace {

using Log = std::vector<std::string>;

class RoutingTest : public UiFixture {
protected:
    int play = 0, ok = 0, back = 0;

    // Canvas
    //   Back      button over the screen's bottom-left corner
    //   Play      button at (-300, 0) with a label that takes hits
    //   Window    a full-screen raycast image (off at first) with an OK button
    void BuildMenu() {
        Load([this](Scene& s) {
            SceneObject& canvas = MakeCanvas(s);
            SceneObject& b = canvas.AddChild("Back");
            AddRect(b, {.anchorMin = {0, 0}, .anchorMax = {0.25f, 0.25f}, .size = {0, 0}});
            AddButton(b, back);
            SceneObject& p = Box(canvas, "Play", {-300, 0}, {200, 100});
            AddButton(p, play);
            SceneObject& label = Box(p, "Label", {0, 0}, {180, 40});
            label.AddComponent<Text>().raycastTarget = true;
            SceneObject& w = FullScreen(canvas, "Window");
            w.AddComponent<Image>().color = {0, 0, 0, 0.5f};
            AddButton(Box(w, "OK", {300, 0}, {200, 100}), ok);
            w.SetActive(false);
        });
        Frame();
    }
    static Button& AddButton(SceneObject& o, int& counter) {
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([&counter] { ++counter; });
        return b;
    }
    Vec2 playAt{960 - 300, 540};
    Vec2 okAt{960 + 300, 540};
};

TEST_F(RoutingTest, ClicksReachTheControlUnderThePointerAndBubbleUpFromItsChildren) {
    BuildMenu();
    Tap(playAt);
    EXPECT_EQ(play, 1);
    Tap(CenterOf("Canvas/Play/Label"));  // the label takes the hit, its button the click
    EXPECT_EQ(play, 2);
    EXPECT_EQ(ui->HitTest(playAt).get(), &Find("Canvas/Play/Label"));
    Tap({100, 100});  // the back button, under nothing else
    EXPECT_EQ(back, 1);
    // Press and release within one frame (the automation driver's click) is a click too.
    rt.input().QueuePointer(0, playAt, true);
    rt.input().QueuePointer(0, playAt, false);
    Frame();
    EXPECT_EQ(play, 3);
    Tap({1800, 1000});  // nothing there
    EXPECT_FALSE(ui->HitTest({1800, 1000}));
    EXPECT_EQ(play + back + ok, 4);
}

TEST_F(RoutingTest, AWindowCoveringTheScreenBlocksEverythingUnderIt) {
    BuildMenu();
    Find("Canvas/Window").SetActive(true);
    Tap(playAt);
    Tap({100, 100});
    EXPECT_EQ(play + back, 0);
    EXPECT_EQ(ui->HitTest(playAt).get(), &Find("Canvas/Window"));
    Tap(okAt);
    EXPECT_EQ(ok, 1);
    Find("Canvas/Window").SetActive(false);
    Tap(playAt);
    EXPECT_EQ(play, 1);
}

TEST_F(RoutingTest, InactiveDisabledAndNonInteractableControlsDoNotFire) {
    BuildMenu();
    SceneObject& p = Find("Canvas/Play");
    p.SetActive(false);
    Tap(playAt);
    EXPECT_FALSE(ui->HitTest(playAt));
    p.SetActive(true);

    // Not interactable: it takes the click (nothing under it fires) but does nothing.
    p.GetComponent<Button>()->SetInteractable(false);
    Find("Canvas/Play/Label").SetActive(false);
    Tap(playAt);
    p.GetComponent<Button>()->SetInteractable(true);

    // An image switched off is not drawn and takes no hits: the click falls through.
    p.GetComponent<Image>()->SetEnabled(false);
    Tap(playAt);
    EXPECT_FALSE(ui->HitTest(playAt));
    p.GetComponent<Image>()->SetEnabled(true);

    // A switched-off button is skipped; the hit goes on to its parents (none handle it here).
    p.GetComponent<Button>()->SetEnabled(false);
    Tap(playAt);
    EXPECT_EQ(play + back, 0);
    p.GetComponent<Button>()->SetEnabled(true);
    Tap(playAt);
    EXPECT_EQ(play, 1);
}

TEST_F(RoutingTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    BuildMenu();
    Down(playAt);
    Up({100, 100});  // released over the back button
    Down({100, 100});
    Up(playAt);
    EXPECT_EQ(play + back, 0);
    // Moving away and back before the release still clicks: a button does not drag.
    Down(playAt);
    MoveTo({300, 300});
    Up(playAt);
    EXPECT_EQ(play, 1);
}

TEST_F(RoutingTest, ButtonsShowPressedAndDisabledTints) {
    BuildMenu();
    Button& b = *Find("Canvas/Play").GetComponent<Button>();
    Image& img = *Find("Canvas/Play").GetComponent<Image>();
    Down(playAt);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(img.tint(), b.pressedColor);
    Up(playAt);
    EXPECT_EQ(img.tint(), b.normalColor);
    b.SetInteractable(false);
    EXPECT_EQ(img.tint(), b.disabledColor);
    // Switched off mid-press, it comes back unpressed.
    b.SetInteractable(true);
    Down(playAt);
    Find("Canvas/Play").SetActive(false);
    Find("Canvas/Play").SetActive(true);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(img.tint(), b.normalColor);
    Up(playAt);
    EXPECT_EQ(img.tint(), b.normalColor);
}

class DragTest : public UiFixture {
protected:
    Log log;
    const std::vector<EventTriggerType> all{
        EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick,
        EventTriggerType::BeginDrag,   EventTriggerType::Drag,      EventTriggerType::EndDrag};
};

TEST_F(DragTest, ADragDeliversDownBeginDragDragUpAndEndDragWithPositions) {
    Load([](Scene& s) { Box(MakeCanvas(s), "Wheel", {0, 0}, {400, 400}).AddComponent<Image>(); });
    Record(Find("Canvas/Wheel"), log, all);
    Down({960, 540});
    MoveTo({969, 540});  // under the 10 pixel threshold: no drag yet
    MoveTo({970, 540});  // at the threshold
    MoveTo({1000, 560});
    MoveTo({1300, 560});  // outside the wheel: a drag stays with its receiver
    Up({1300, 560});
    EXPECT_EQ(log, (Log{"Wheel:PointerDown@960,540", "Wheel:BeginDrag@970,540",
                        "Wheel:Drag@970,540", "Wheel:Drag@1000,560", "Wheel:Drag@1300,560",
                        "Wheel:PointerUp@1300,560", "Wheel:EndDrag@1300,560"}));
    log.clear();
    Tap({900, 500});
    EXPECT_EQ(log, (Log{"Wheel:PointerDown@900,500", "Wheel:PointerUp@900,500",
                        "Wheel:PointerClick@900,500"}));
}

TEST_F(DragTest, EventsBubbleToTheFirstParentThatTakesTheirKind) {
    // Only the panel takes drags; only the child takes presses. Each kind finds its own.
    Load([](Scene& s) {
        SceneObject& panel = Box(MakeCanvas(s), "Panel", {0, 0}, {800, 600});
        panel.AddComponent<Image>();
        Box(panel, "Item", {0, 0}, {200, 100}).AddComponent<Image>();
    });
    Record(Find("Canvas/Panel"), log,
           {EventTriggerType::BeginDrag, EventTriggerType::Drag, EventTriggerType::EndDrag});
    Record(Find("Canvas/Panel/Item"), log,
           {EventTriggerType::PointerDown, EventTriggerType::PointerUp,
            EventTriggerType::PointerClick});
    Down({960, 540});
    MoveTo({960, 600});
    Up({960, 600});
    // The drag took the pointer from the item: it is released at once and not clicked.
    EXPECT_EQ(log, (Log{"Item:PointerDown@960,540", "Item:PointerUp@960,600",
                        "Panel:BeginDrag@960,600", "Panel:Drag@960,600", "Panel:EndDrag@960,600"}));
}

TEST_F(DragTest, TwoTouchesDriveTwoControlsAtOnce) {
    Load([](Scene& s) {
        SceneObject& canvas = MakeCanvas(s);
        Box(canvas, "Pedal", {-700, -300}, {200, 300}).AddComponent<Image>();
        Box(canvas, "Wheel", {600, -200}, {400, 400}).AddComponent<Image>();
    });
    Record(Find("Canvas/Pedal"), log, {EventTriggerType::PointerDown, EventTriggerType::PointerUp});
    Record(Find("Canvas/Wheel"), log,
           {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::EndDrag});
    const Vec2 pedal{260, 240}, wheel{1560, 340};
    Input& in = rt.input();
    in.QueuePointer(1, pedal, true);
    in.QueuePointer(2, wheel, true);
    Frame();
    in.QueuePointerMove(2, {1600, 340});
    in.QueuePointerMove(1, {262, 241});  // a resting finger wobbles; the pedal stays held
    Frame();
    Up({1600, 340}, 2);
    EXPECT_EQ(log, (Log{"Pedal:PointerDown@260,240", "Wheel:PointerDown@1560,340",
                        "Wheel:Drag@1600,340", "Wheel:EndDrag@1600,340"}));
    EXPECT_TRUE(ui->PointerOnUi(1));
    Up({262, 241}, 1);
    EXPECT_EQ(log.back(), "Pedal:PointerUp@262,241");
    EXPECT_FALSE(ui->PointerOnUi(1));
}

}  // namespace
}  // namespace parkade::uitest
