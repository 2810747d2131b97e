/*
 * Turns a percentage into a horizontal scale, tweened by SetBarValue or set directly by setValue.
 * The kind in Bars decides which fills SetBarValue moves and whether it writes the text. The text
 * takes the new value at once, while the fills are still on their way.
 */
#include "game/ui/bar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/runtime.h"
#include "engine/math/math_util.h"
#include "engine/tween/tween_service.h"

namespace parkade {

namespace {
// General format: at most 7 significant digits, no trailing zeros (75, 62.5).
std::string GeneralFormat(float v) {
    // Seven digits with sign, point and exponent, as in -1.234567e-38, take 13 characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

int32_t NearestInt(float v) {
    if (std::isnan(v)) return 0;
    // The upper bound is the largest float below 2^31; 2147483647 as a float would round up to
    // 2^31, which int32_t cannot hold.
    return RoundHalfToEvenInt(Clamp(v, -2147483648.0f, 2147483520.0f));
}
}  // namespace

void Bar::SetBarValue(float mValue) {
    const float f = mValue / 100;
    // The tween also brings y and z to 1, whereas setValue keeps the fill's own.
    const Vec3 target{f, 1, 1};
    TweenService& tweens = Tweens(*this);
    bool withText = false;
    switch (Bars) {
        case BarType::Single:
            tweens.ScaleTo(Bar1, target, BarSpeed);
            break;
        case BarType::Doubble:
            tweens.ScaleTo(Bar1, target, BarSpeed);
            // Twice the duration: 3 seconds against the main fill's 1.5.
            tweens.ScaleTo(Bar2, target, 2 * BarSpeed);
            break;
        case BarType::SingleWithText:
            tweens.ScaleTo(Bar1, target, BarSpeed);
            withText = true;
            break;
        case BarType::DoubbleWithText:
            tweens.ScaleTo(Bar1, target, BarSpeed);
            tweens.ScaleTo(Bar2, target, BarSpeed);
            withText = true;
            break;
        case BarType::Text:
            withText = true;
            break;
        case BarType::PointBar:
        default:
            return;
    }
    if (withText && BarValue) BarValue->SetText(GeneralFormat(mValue) + " %");
}

void Bar::setValue(float mValue) {
    SceneObject* fill = Bar1.get();
    if (!fill) return;
    const Vec3 s = fill->localScale();
    fill->SetLocalScale({mValue / 100, s.y, s.z});
}

void Bar::setPointBar(float mValue) {
    // Rounds first, then the integer division drops the rest: 19.6 becomes 20 and logs 2, 19.4
    // becomes 19 and logs 1.
    runtime().log().Write("Points = " + std::to_string(NearestInt(mValue) / 10));
}

void Bar::Reflect(TypeBuilder<Bar>& t) {
    t.field("Bars", &Bar::Bars);
    t.field("Bar1", &Bar::Bar1);
    t.field("Bar2", &Bar::Bar2);
    t.field("BarValue", &Bar::BarValue);
    t.method("SetBarValue", &Bar::SetBarValue);
    t.method("setValue", &Bar::setValue);
    t.method("setPointBar", &Bar::setPointBar);
}

// Each number repeats the enumerator's value in BarType, so the two lists have to change together.
std::vector<EnumName> EnumNames(Bar::BarType) {
    return {{"Single", 0},          {"Doubble", 1}, {"SingleWithText", 2},
            {"DoubbleWithText", 3}, {"Text", 4},    {"PointBar", 5}};
}

}  // namespace parkade
