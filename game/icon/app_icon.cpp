#include "game/icon/app_icon.h"

#include <algorithm>

#include "engine/assets/canvas.h"
#include "engine/assets/colors.h"
#include "engine/assets/sdf.h"

namespace parkade {
namespace {

using namespace sdf;
constexpr float kDesign = 100;
constexpr Color kSignBlue = Rgb(21, 96, 189);
constexpr Color kSignShade = Rgb(12, 62, 138);
constexpr Color kWhite = Color::White();

float Sign(Vec2 p) { return RoundedBox(p, {4, 4}, {96, 96}, 20); }

// The letter: a stem and a bowl whose left side hides behind the stem.
float LetterP(Vec2 p) {
    float stem = RoundedBox(p, {29, 20}, {44, 80}, 2);
    float bowl = std::max(RoundedBox(p, {0, 20}, {74, 64}, 22), 36 - p.x);
    float counter = RoundedBox(p, {44, 35}, {58, 49}, 7);
    return std::min(stem, std::max(bowl, -counter));
}

// A thin white rim inside the sign, as road signs have; lost below 32 pixels, so left out there.
float Rim(Vec2 p) {
    return std::max(RoundedBox(p, {9, 9}, {91, 91}, 15), -RoundedBox(p, {12.5f, 12.5f}, {87.5f, 87.5f}, 12));
}

}  // namespace

ImageData DrawAppIcon(int size) {
    size = std::clamp(size, kAppIconMinSize, kAppIconMaxSize);
    PaintCanvas c(size, size);
    c.Fill(kDesign, Sign, kSignShade);
    // The sign's face, lit from above: the darker edge shows along the bottom only.
    c.Fill(kDesign, [](Vec2 p) { return std::max(Sign(p), p.y - 93); }, kSignBlue);
    if (size >= 32) c.Fill(kDesign, Rim, kWhite);
    c.Fill(kDesign, LetterP, kWhite);
    return c.ToImage("app_icon", false);
}

}  // namespace parkade
