// Rect layout: anchors, pivot, offsets, rotation and scale, and the canvas scaling from the
// 1920x1080 reference to the screen.
#include "tests/ui/ui_fixture.h"

namespace parkade::uitest {
namespace {

constexpr float kEps = 0.02f;

void ExpectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.width, want.width, kEps) << what;
    EXPECT_NEAR(got.height, want.height, kEps) << what;
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceElementsAtEachScreenSize) {
    struct Case {
        const char* name;
        RectLayout desc;
        int w, h;
        float match;
        ScreenRect want;
        bool keepWhole = true;
    };
    const RectLayout centred{.size = {200, 100}};
    const RectLayout corner{.anchorMin = {0, 0},
                          .anchorMax = {0, 0},
                          .size = {300, 150},
                          .position = {20, 30},
                          .pivot = {0, 0}};
    const RectLayout stretched{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -50}};
    const RectLayout topRight{.anchorMin = {1, 1},
                            .anchorMax = {1, 1},
                            .size = {100, 50},
                            .position = {-10, -10},
                            .pivot = {1, 1}};
    const float third = 2.0f / 3.0f;
    const float wide = 2340.0f / 1920.0f;  // width-matched scale of a 2340x1080 phone
    const Case cases[] = {
        {"centred, reference", centred, 1920, 1080, 0.5f, {860, 490, 200, 100}},
        {"centred, 1280x720",
         centred,
         1280,
         720,
         0.5f,
         {640 - 100 * third, 360 - 50 * third, 200 * third, 100 * third}},
        {"corner, reference", corner, 1920, 1080, 0.5f, {20, 30, 300, 150}},
        {"corner, 1280x720", corner, 1280, 720, 0.5f, {20 * third, 30 * third, 200, 100}},
        {"stretched, reference", stretched, 1920, 1080, 0.5f, {50, 25, 1820, 1030}},
        // Matched to the width, the canvas is 1920 x 886.15 units on the wide phone.
        {"stretched, wide phone, width matched",
         stretched,
         2340,
         1080,
         0.0f,
         {50 * wide, 25 * wide, 1820 * wide, 1080 - 50 * wide},
         false},
        // The canvas holds the whole 1920 x 1080 at any match. Wider than that it keeps its
        // 1080 units of height (blended, the 21:9 screen would be 942 units tall and a tall
        // window would run off it); narrower, its 1920 units of width (blended, a square screen
        // would be 1440 wide and panels in its top corners would meet).
        {"stretched, 21:9", stretched, 2520, 1080, 0.5f, {50, 25, 2420, 1030}},
        {"stretched, wide phone, width asked", stretched, 2340, 1080, 0.0f, {50, 25, 2240, 1030}},
        {"corner, square", corner, 1080, 1080, 0.5f, {11.25f, 16.875f, 168.75f, 84.375f}},
        {"corner, square, blended", corner, 1080, 1080, 0.5f, {15, 22.5f, 225, 112.5f}, false},
        {"top-right, reference", topRight, 1920, 1080, 0.5f, {1810, 1020, 100, 50}},
        {"top-right, wide phone, height matched",
         topRight,
         2340,
         1080,
         1.0f,
         {2340 - 110, 1020, 100, 50}},
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        Load([&](Scene& s) {
            SceneObject& canvas = MakeCanvas(s);
            canvas.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
            canvas.GetComponent<Canvas>()->keepWholeReference = c.keepWhole;
            AddRect(canvas.AddChild("E"), c.desc);
        });
        ui->Layout();
        const RectTransform& r = *Find("Canvas/E").GetComponent<RectTransform>();
        ExpectRect(r.screenRect(), c.want, c.name);
        // The world position of an interface element is its pivot in screen pixels.
        Vec3 world = Find("Canvas/E").position();
        EXPECT_NEAR(world.x, r.screenPivot().x, kEps) << c.name;
        EXPECT_NEAR(world.y, r.screenPivot().y, kEps) << c.name;
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRotationAndScale) {
    Load([](Scene& s) {
        SceneObject& canvas = MakeCanvas(s);
        SceneObject& panel = Box(canvas, "Panel", {0, 0}, {400, 200});
        Box(panel, "Child", {100, 0}, {50, 20});
        // A bar fill grows from its left edge: pivot at the left, scaled in x.
        SceneObject& fill = panel.AddChild("Fill");
        AddRect(fill,
                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {200, 20}, .pivot = {0, 0.5f}});
    });
    SceneObject& panel = Find("Canvas/Panel");
    panel.SetLocalRotation(Quat::Euler(0, 0, 90));  // a quarter turn anticlockwise
    Find("Canvas/Panel/Fill").SetLocalScale({0.25f, 1, 1});
    ui->Layout();
    const auto& child = *Find("Canvas/Panel/Child").GetComponent<RectTransform>();
    // (100, 0) from the panel's centre turns to (0, 100); the child's box turns with it.
    ExpectRect(child.screenRect(), {960 - 10, 540 + 100 - 25, 20, 50}, "rotated child");
    EXPECT_NEAR(child.placement().rotation, 90, kEps);

    panel.SetLocalRotation(Quat::Identity());
    panel.SetLocalScale({2, 2, 1});
    ui->Layout();
    ExpectRect(child.screenRect(), {960 + 200 - 50, 540 - 20, 100, 40}, "scaled child");
    // The fill's left edge stays on the panel's left edge; its width is scaled by both.
    const auto& fill = *Find("Canvas/Panel/Fill").GetComponent<RectTransform>();
    ExpectRect(fill.screenRect(), {960 - 400, 540 - 200 - 20, 200 * 0.25f * 2, 40}, "fill");
}

TEST_F(LayoutTest, OffsetsFromAnchorsSurviveAResizeAndFollowMovesOfTheLocalPosition) {
    Load([](Scene& s) {
        SceneObject& canvas = MakeCanvas(s);
        SceneObject& o = canvas.AddChild("Body");
        AddRect(
            o,
            {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .size = {100, 100}, .position = {60, -60}});
    });
    ui->Layout();
    auto& r = *Find("Canvas/Body").GetComponent<RectTransform>();
    EXPECT_EQ(r.screenCenter(), Vec2(60, 1080 - 60));
    SetScreen(960, 540);
    ui->Layout();
    EXPECT_EQ(r.anchoredPosition(), Vec2(60, -60));
    EXPECT_NEAR(r.screenCenter().x, 30, kEps);
    EXPECT_NEAR(r.screenCenter().y, 540 - 30, kEps);

    // A tween moves the local position (relative to the parent's pivot, the canvas centre);
    // the anchored offset and the screen position follow.
    SetScreen(1920, 1080);
    ui->Layout();
    SceneObject& body = Find("Canvas/Body");
    Vec3 p = body.localPosition();
    body.SetLocalPosition({p.x, 0, p.z});
    ui->Layout();
    EXPECT_NEAR(r.screenCenter().y, 540, kEps);
    EXPECT_NEAR(r.anchoredPosition().y, -540, kEps);
    // Changing the anchors keeps the offset from them: the element moves with its anchors.
    r.SetAnchorMin({1, 1});
    r.SetAnchorMax({1, 1});
    ui->Layout();
    EXPECT_NEAR(r.screenCenter().x, 1920 + 60, kEps);
}

// A pass with nothing changed leaves every element where it was; then a panel that only grows
// (nothing moved) still carries its stretched and corner-anchored children along.
TEST_F(LayoutTest, ALaterPassFollowsAParentThatOnlyChangedSize) {
    Load([](Scene& s) {
        SceneObject& panel = Box(MakeCanvas(s), "Panel", {0, 0}, {400, 200});
        AddRect(panel.AddChild("Fill"),
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}});
        AddRect(
            panel.AddChild("Tag"),
            {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {40, 20}, .position = {-20, -10}});
    });
    ui->Layout();
    ui->Layout();
    const auto& fill = *Find("Canvas/Panel/Fill").GetComponent<RectTransform>();
    const auto& tag = *Find("Canvas/Panel/Tag").GetComponent<RectTransform>();
    ExpectRect(fill.screenRect(), {760 + 10, 440 + 10, 380, 180}, "fill");
    ExpectRect(tag.screenRect(), {1160 - 40, 640 - 20, 40, 20}, "tag");
    Find("Canvas/Panel").GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    ui->Layout();
    ExpectRect(fill.screenRect(), {660 + 10, 390 + 10, 580, 280}, "fill after growing");
    ExpectRect(tag.screenRect(), {1260 - 40, 690 - 20, 40, 20}, "tag after growing");
}

}  // namespace
}  // namespace parkade::uitest
