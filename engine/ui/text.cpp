/*
 * Describes a label's fields to the type system and splits its nine-way alignment into a
 * horizontal and a vertical part by arithmetic on the enum's value. That arithmetic and the name
 * table both depend on the order of TextAnchor, so the three must change together.
 */
#include "engine/ui/text.h"

namespace parkade {

std::vector<EnumName> EnumNames(TextAnchor) {
    return {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
            {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
            {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
}

HAlign HorizontalOf(TextAnchor a) {
    // Rows hold three entries, so the remainder is the column: MiddleRight is 5, and 5 % 3 = 2 is
    // right.
    switch (static_cast<int>(a) % 3) {
        case 0:
            return HAlign::Left;
        case 1:
            return HAlign::Center;
        default:
            return HAlign::Right;
    }
}

VAlign VerticalOf(TextAnchor a) {
    // The quotient is the row: 5 / 3 = 1 is the middle.
    switch (static_cast<int>(a) / 3) {
        case 0:
            return VAlign::Top;
        case 1:
            return VAlign::Middle;
        default:
            return VAlign::Bottom;
    }
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text_);
    ReflectGraphic(t);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("shrinkToFit", &Text::shrinkToFit);
    t.field("bold", &Text::bold);
    t.field("lineSpacing", &Text::lineSpacing);
}

}  // namespace parkade
