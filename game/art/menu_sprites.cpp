// The menus' own pictures: the environment-mode emblems, the settings gear, the power sign,
// the player badge, the focus ring and the cards of the mode buttons (plain and chosen).
#include <array>
#include <cmath>
#include <numbers>

#include "engine/assets/canvas.h"
#include "engine/assets/sdf.h"
#include "game/art/recipe_lists.h"
#include "game/art/sprite_icons.h"

namespace parkade {
namespace {

using namespace sdf;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDesign = 100;

template <class Sdf>
ImageData Icon(const char* name, Sdf shape) {
    PaintCanvas c(icons::kIconSize, icons::kIconSize);
    c.Fill(kDesign, shape, Color::White());
    return c.ToImage(name, false);
}

// A pine tree on its trunk.
ImageData Nature() {
    return Icon("mode_nature", [](Vec2 p) {
        static const Vec2 kTop[] = {{50, 8}, {74, 40}, {26, 40}};
        static const Vec2 kMid[] = {{50, 24}, {82, 62}, {18, 62}};
        static const Vec2 kLow[] = {{50, 42}, {88, 82}, {12, 82}};
        float tree = Union(Polygon(p, kTop) - 2, Union(Polygon(p, kMid) - 2, Polygon(p, kLow) - 2));
        return Union(tree, RoundedBox(p, {43, 78}, {57, 95}, 2));
    });
}

// Six arms with two barbs each.
ImageData Snow() {
    return Icon("mode_snow", [](Vec2 p) {
        const Vec2 c{50, 50};
        float d = Circle(p, c, 7);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kPi / 3;
            const Vec2 dir{std::cos(a), std::sin(a)};
            const Vec2 side{-dir.y, dir.x};
            d = Union(d, Segment(p, c, c + dir * 42, 4.5f));
            const Vec2 base = c + dir * 26;
            d = Union(d, Segment(p, base, base + (dir + side) * 10, 4));
            d = Union(d, Segment(p, base, base + (dir - side) * 10, 4));
        }
        return d;
    });
}

// A crescent moon and a small star.
ImageData Night() {
    return Icon("mode_night", [](Vec2 p) {
        float moon = Subtract(Circle(p, {44, 54}, 36), Circle(p, {62, 42}, 30));
        static const std::array<Vec2, 8> kSpark = {Vec2{78, 12}, Vec2{82, 24}, Vec2{94, 28},
                                                   Vec2{82, 32}, Vec2{78, 44}, Vec2{74, 32},
                                                   Vec2{62, 28}, Vec2{74, 24}};
        return Union(moon, Polygon(p, kSpark));
    });
}

// A toothed wheel with a hole.
ImageData Settings() {
    return Icon("settings", [](Vec2 p) {
        const Vec2 c{50, 50};
        float d = Circle(p, c, 30);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            const Vec2 dir{std::cos(a), std::sin(a)};
            d = Union(d, Segment(p, c + dir * 28, c + dir * 40, 8));
        }
        return Subtract(d, Circle(p, c, 13));
    });
}

// The power sign: a broken ring with a bar through its gap.
ImageData Power() {
    return Icon("power", [](Vec2 p) {
        float ring = Arc(p, {50, 54}, 32, -kPi * 0.5f + 0.6f, 2 * kPi - 1.2f, 6);
        return Union(ring, Segment(p, {50, 10}, {50, 48}, 6.5f));
    });
}

// Head and shoulders.
ImageData Player() {
    return Icon("player", [](Vec2 p) {
        float head = Circle(p, {50, 32}, 20);
        float body = Subtract(Circle(p, {50, 100}, 42), RoundedBox(p, {0, 92}, {100, 100}, 0));
        return Union(head, body);
    });
}

// An outline of a rounded rectangle, 9-sliced round whatever has the focus.
ImageData FocusRing() {
    const float size = 96, radius = 30, width = 7;
    PaintCanvas c(96, 96);
    c.Fill(
        size,
        [&](Vec2 p) {
            return std::fabs(RoundedBox(p, {width, width}, {size - width, size - width}, radius)) -
                   width * 0.5f;
        },
        Color::White());
    ImageData img = c.ToImage("focus_ring", false);
    img.border = {radius + 8, radius + 8, radius + 8, radius + 8};
    return img;
}

// The mode buttons' card: a dark face in a thin rim, and for the chosen mode a thick gold rim
// round a lighter face. Drawn in its own colours (the image is not tinted).
ImageData ModeCard(bool chosen) {
    const float size = 128, radius = 26, rim = chosen ? 8.0f : 3.0f;
    PaintCanvas c(128, 128);
    c.Fill(
        size,
        [&](Vec2 p) {
            return RoundedBox(p, {1, 1}, {size - 1, size - 1}, radius);
        },
        chosen ? Color{1, 0.82f, 0.25f, 1} : Color{0.36f, 0.42f, 0.54f, 1});
    c.Fill(
        size,
        [&](Vec2 p) {
            return RoundedBox(p, {1 + rim, 1 + rim}, {size - 1 - rim, size - 1 - rim},
                              radius - rim * 0.6f);
        },
        chosen ? Color{0.16f, 0.24f, 0.36f, 1} : Color{0.09f, 0.11f, 0.17f, 1});
    ImageData img = c.ToImage(chosen ? "mode_card_on" : "mode_card", false);
    img.border = {radius + 6, radius + 6, radius + 6, radius + 6};
    return img;
}

// A round badge with a tick, shown on the chosen mode.
ImageData Check() {
    return Icon("check", [](Vec2 p) {
        return Subtract(Circle(p, {50, 50}, 46), Union(Segment(p, {28, 52}, {44, 68}, 7),
                                                       Segment(p, {44, 68}, {74, 36}, 7)));
    });
}

constexpr Recipe<ImageData> kMenuSprites[] = {
    {"mode_nature", Nature},
    {"mode_snow", Snow},
    {"mode_night", Night},
    {"settings", Settings},
    {"power", Power},
    {"player", Player},
    {"focus_ring", FocusRing},
    {"mode_card", [] { return ModeCard(false); }},
    {"mode_card_on", [] { return ModeCard(true); }},
    {"check", Check},
};

}  // namespace

std::span<const Recipe<ImageData>> MenuSpriteRecipes() {
    return kMenuSprites;
}

}  // namespace parkade
