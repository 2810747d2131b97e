/*
 * Builds the interface sprites in code and lists them by name through SpriteRecipes. The
 * stretchable shapes, the circle and the plain white square are painted here by filling distance
 * functions on a canvas, while the pictograms come from the icons namespace. The table holds
 * functions, not images, so a sprite is painted only when its recipe is called.
 */
#include "engine/assets/canvas.h"
#include "engine/assets/sdf.h"
#include "game/art/recipe_lists.h"
#include "game/art/sprite_icons.h"

namespace parkade {
namespace {

using icons::Direction;

// A rounded rectangle filling the canvas, with 9-slice borders wide enough to hold the corners.
ImageData RoundedSprite(const char* name, int width, int height, float radius, float border) {
    PaintCanvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // With the pixel width as the design width, one design unit is one pixel, so the radius and
    // the border are in the same units.
    c.Fill(
        w,
        [&](Vec2 p) {
            return sdf::RoundedBox(p, {1, 1}, {w - 1, h - 1}, radius);
        },
        Color::White());
    ImageData img = c.ToImage(name, false);
    img.border = {border, border, border, border};
    return img;
}

// The corner ends 25 pixels in (inset 1 plus radius 24), inside the 32 pixel border, leaving a 32
// pixel middle to stretch.
ImageData Panel() {
    return RoundedSprite("panel", 96, 96, 24, 32);
}
ImageData BarFill() {
    return RoundedSprite("bar_fill", 64, 32, 10, 12);
}

ImageData Button() {
    // White face over a darker lip along the bottom, so a tinted button still looks pressable.
    const float size = 128, radius = 28, lip = 8;
    PaintCanvas c(128, 128);
    c.Fill(
        size,
        [&](Vec2 p) {
            return sdf::RoundedBox(p, {1, 1}, {size - 1, size - 1}, radius);
        },
        Color{0.72f, 0.72f, 0.74f, 1});
    // Painted second, so it covers the darker shape except for the strip from y = 119 to 127.
    c.Fill(
        size,
        [&](Vec2 p) {
            return sdf::RoundedBox(p, {1, 1}, {size - 1, size - 1 - lip}, radius);
        },
        Color::White());
    ImageData img = c.ToImage("button", false);
    // The bottom border is 28 + 8 + 4 = 40, against 32 on the other sides, so the lip is not
    // stretched.
    img.border = {radius + 4, radius + lip + 4, radius + 4, radius + 4};
    return img;
}

ImageData Circle() {
    PaintCanvas c(icons::kIconSize, icons::kIconSize);
    c.Fill(
        100,
        [](Vec2 p) {
            return sdf::Circle(p, {50, 50}, 49);
        },
        Color::White());
    return c.ToImage("circle", false);
}

ImageData White() {
    PaintCanvas c(4, 4, Color::White());
    return c.ToImage("white", false);
}

// Entries that need an argument wrap the call in a lambda, so every recipe is called with none.
constexpr Recipe<ImageData> kSprites[] = {
    {"panel", Panel},
    {"button", Button},
    {"circle", Circle},
    {"white", White},
    {"bar_fill", BarFill},
    {"lock", icons::Lock},
    {"star", [] { return icons::Star(true); }},
    {"star_empty", [] { return icons::Star(false); }},
    {"pause", icons::Pause},
    {"play", icons::Play},
    {"arrow_left", [] { return icons::Arrow(Direction::Left); }},
    {"arrow_right", [] { return icons::Arrow(Direction::Right); }},
    {"arrow_up", [] { return icons::Arrow(Direction::Up); }},
    {"arrow_down", [] { return icons::Arrow(Direction::Down); }},
    {"pedal_gas", [] { return icons::Pedal(true); }},
    {"pedal_brake", [] { return icons::Pedal(false); }},
    {"steering_wheel", icons::SteeringWheel},
    {"gear_drive", [] { return icons::Gear(true); }},
    {"gear_reverse", [] { return icons::Gear(false); }},
    {"sound_on", [] { return icons::Sound(true); }},
    {"sound_off", [] { return icons::Sound(false); }},
    {"coin_icon", icons::Coin},
    {"health_icon", icons::Heart},
    {"camera_icon", icons::Camera},
    {"home", icons::Home},
    {"restart", icons::Restart},
    {"next", icons::Next},
};

}  // namespace

std::span<const Recipe<ImageData>> SpriteRecipes() {
    return kSprites;
}

}  // namespace parkade
