// The interface draw list: what is drawn, in which order, and how images and texts become
// quads and text items.
#include "engine/render_backend/font.h"
#include "engine/render_backend/text_layout.h"
#include "tests/ui/ui_fixture.h"

namespace parkade::uitest {
namespace {

// One line per item: "quad <tint r>" or "text <string>", in draw order.
std::vector<std::string> Describe(const std::vector<UiItem>& items) {
    // Items are reduced to short strings so that a whole frame can be compared in one expectation,
    // with order, count and kind checked together.
    std::vector<std::string> out;
    for (const UiItem& i : items) {
        // An item holds either a quad or a text, so whatever is not a quad is read as a text. The
        // red channel serves as the quad's label: a tint of 0.3 becomes "quad 3".
        if (const auto* q = std::get_if<UiQuad>(&i))
            out.push_back("quad " + std::to_string(int(q->tint.r * 10)));
        else
            out.push_back("text " + std::get<UiText>(i).text);
    }
    return out;
}

// Counterpart of Describe: the number given here is the one that comes back in the "quad" line, so
// each image in a scene can be told apart by its shade.
Color Shade(int tenths) {
    return {tenths / 10.0f, 0, 0, 1};
}

class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, ActiveImagesAndTextsAreDrawnInHierarchyOrderCanvasesBySortOrder) {
    Load([](Scene& s) {
        // Created first but sorted last: on top of everything.
        Box(MakeCanvas(s, "Overlay", 5), "Fade", {0, 0}, {100, 100}).AddComponent<Image>().color =
            Shade(9);
        // Sort order 0 puts this canvas between "Back" at -1 and "Overlay" at 5, although it is
        // created after the overlay and before the back one.
        SceneObject& hud = MakeCanvas(s, "Hud", 0);
        hud.AddComponent<Image>().color = Shade(1);  // the canvas root's own picture
        SceneObject& panel = Box(hud, "Panel", {0, 0}, {400, 400});
        panel.AddComponent<Image>().color = Shade(2);
        Box(panel, "Title", {0, 150}, {300, 50}).AddComponent<Text>().SetText("Garage");
        Box(panel, "Icon", {0, 0}, {100, 100}).AddComponent<Image>().color = Shade(3);
        SceneObject& closed = Box(hud, "Closed", {0, 0}, {10, 10});
        closed.AddComponent<Image>().color = Shade(4);
        // Switching off the object, unlike switching off only its image as below, takes it out of
        // the list until it is activated again further down.
        closed.SetActive(false);
        // A hidden picture keeps its children.
        SceneObject& hidden = Box(hud, "Hidden", {0, 0}, {10, 10});
        hidden.AddComponent<Image>().SetEnabled(false);
        Box(hidden, "Shown", {0, 0}, {10, 10}).AddComponent<Image>().color = Shade(5);
        Box(hud, "Empty", {0, 0}, {10, 10}).AddComponent<Text>();  // no string: nothing
        Box(MakeCanvas(s, "Back", -1), "Sky", {0, 0}, {10, 10}).AddComponent<Image>().color =
            Shade(6);
    });
    // The sink's items are described inside the callback, so the comparison after the frame does
    // not depend on how long the list passed in stays valid.
    std::vector<std::string> sunk;
    ui->SetDrawSink([&](const std::vector<UiItem>& items) { sunk = Describe(items); });
    Frame();
    // Back comes first with 6, then the Hud from its root down: 1, the panel 2 with its title and
    // icon 3, then 5 from under the hidden picture. The overlay's 9 ends the list. Shade 4, the
    // hidden image and the empty text leave no entry.
    const std::vector<std::string> want{"quad 6", "quad 1", "quad 2", "text Garage",
                                        "quad 3", "quad 5", "quad 9"};
    EXPECT_EQ(Describe(ui->drawList()), want);
    EXPECT_EQ(sunk, want);

    // All of these changes must show after a single frame. The overlay drops to the bottom at -5,
    // the panel takes its title and icon with it, and the reopened 4 appears at its place in the
    // hierarchy, before 5.
    Find("Back").SetActive(false);
    Find("Hud/Panel").SetActive(false);
    Find("Hud/Closed").SetActive(true);
    Find("Overlay").GetComponent<Canvas>()->sortOrder = -5;
    Frame();
    EXPECT_EQ(Describe(ui->drawList()),
              (std::vector<std::string>{"quad 9", "quad 1", "quad 4", "quad 5"}));
}

TEST_F(DrawListTest, ItemsCarryScreenGeometrySpritesFillAndText) {
    SetScreen(1280, 720);  // two thirds of the reference
    auto logged = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(logged);
    // Counts every call, whether or not the sprite is found, so repeated lookups of a missing name
    // would show up too.
    int lookups = 0;
    ui->SetSpriteLookup([&](std::string_view name) -> std::optional<UiSprite> {
        ++lookups;
        if (name != "panel") return std::nullopt;
        return UiSprite{TextureId{7}, Vec4{12, 12, 12, 12}};
    });
    Load([](Scene& s) {
        SceneObject& canvas = MakeCanvas(s);
        auto& panel = Box(canvas, "Panel", {0, 0}, {600, 300}).AddComponent<Image>();
        panel.SetSprite("panel");
        panel.type = ImageType::Sliced;
        auto& bar = Box(canvas, "Bar", {0, -300}, {300, 30}).AddComponent<Image>();
        bar.SetSprite("missing");
        bar.type = ImageType::Filled;
        bar.fillAmount = 0.3f;
        SceneObject& wheel = Box(canvas, "Wheel", {600, 0}, {300, 300});
        // This image gets no sprite name and so causes no lookup; only the panel and the bar count
        // towards the total.
        wheel.AddComponent<Image>();
        wheel.SetLocalRotation(Quat::Euler(0, 0, -45));
        auto& t = Box(canvas, "Label", {0, 300}, {600, 60}).AddComponent<Text>();
        t.SetText("Level 3");
        t.fontSize = 48;
        t.alignment = TextAnchor::MiddleCenter;
        t.bold = true;
        t.color = {1, 1, 0, 1};
    });
    // The second frame is what gives the lookup and log checks below their meaning: anything
    // repeated per frame would be counted twice.
    Frame();
    Frame();
    const auto& items = ui->drawList();
    ASSERT_EQ(items.size(), 4u);
    const auto& panel = std::get<UiQuad>(items[0]);
    EXPECT_EQ(panel.texture, TextureId{7});
    EXPECT_TRUE(panel.sliced);
    // Borders are scaled like the layout: 1280 / 1920 is two thirds, so the 600 unit wide panel
    // becomes 400 pixels and starts 200 left of the screen centre at 640.
    EXPECT_NEAR(panel.borderScale, 2.0f / 3, 1e-4f);
    EXPECT_NEAR(panel.rect.x, 640 - 200, 1e-3f);
    EXPECT_NEAR(panel.rect.width, 400, 1e-3f);
    const auto& bar = std::get<UiQuad>(items[1]);
    EXPECT_FALSE(bar.texture);  // unknown sprite: a plain rectangle, said once in the log
    EXPECT_FLOAT_EQ(bar.fill, 0.3f);
    const auto& wheel = std::get<UiQuad>(items[2]);
    EXPECT_FLOAT_EQ(wheel.rotationDegrees, -45);
    EXPECT_EQ(wheel.pivot, Vec2(0.5f, 0.5f));
    // The pivot is in the middle, so the turn leaves the centre in place: 600 units right of the
    // screen centre are 400 pixels.
    EXPECT_NEAR(wheel.rect.x + wheel.rect.width / 2, 640 + 400, 1e-3f);
    const auto& label = std::get<UiText>(items[3]);
    EXPECT_EQ(label.text, "Level 3");
    // The font size follows the canvas scale as well: 48 * 2 / 3 = 32.
    EXPECT_NEAR(label.size, 32, 1e-4f);
    EXPECT_EQ(label.style, FontStyle::Bold);
    EXPECT_EQ(label.hAlign, HAlign::Center);
    EXPECT_EQ(label.vAlign, VAlign::Middle);
    EXPECT_EQ(label.color, (Color{1, 1, 0, 1}));
    // Each sprite was looked up once, not per frame; a new sprite is looked up when set.
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(
        logged->lines,
        (std::vector<std::string>{"Sprite \"missing\" not found; drawn as a plain rectangle"}));
    // "panel" was already looked up for the other image, yet the count rises to 3: a result is
    // kept per image, not shared by name.
    Find("Canvas/Bar").GetComponent<Image>()->SetSprite("panel");
    Frame();
    EXPECT_EQ(lookups, 3);
    EXPECT_EQ(std::get<UiQuad>(ui->drawList()[1]).texture, TextureId{7});
}

// A single line that would run out of its rectangle is drawn just small enough to fit; one that
// fits keeps its size.
TEST_F(DrawListTest, AShrinkToFitLineTooWideForItsRectangleIsDrawnSmaller) {
    // Both texts share one rectangle and one font size, so only the length of the string decides
    // which of them shrinks. The wide one is created first and is therefore item 0.
    Load([](Scene& s) {
        SceneObject& canvas = MakeCanvas(s);
        for (const char* name : {"WWWWWWWWWWWWWWWW", "Kim"}) {
            auto& t = Box(canvas, name, {0, 0}, {300, 60}).AddComponent<Text>();
            t.SetText(name);
            t.fontSize = 40;
            t.wrap = false;
            t.shrinkToFit = true;
        }
    });
    std::string error;
    std::shared_ptr<const FontSet> fonts = FontSet::LoadDefault(error);
    ASSERT_NE(fonts, nullptr) << error;
    // The fonts are set before the frame because fitting a line depends on its measured width; the
    // test measures with the same set.
    ui->SetFonts(fonts);
    Frame();
    const auto& items = ui->drawList();
    ASSERT_EQ(items.size(), 2u);
    const auto& wide = std::get<UiText>(items[0]);
    EXPECT_LT(wide.size, 40);
    // Being smaller is not enough: measured at the chosen size, the line must fill its rectangle
    // to within a pixel, so shrinking too far fails as well.
    EXPECT_NEAR(MeasureText(fonts->Get(wide.style), wide.text, wide.size).x, wide.rect.width, 1);
    EXPECT_FLOAT_EQ(std::get<UiText>(items[1]).size, 40);
}

}  // namespace
}  // namespace parkade::uitest
