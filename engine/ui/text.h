#pragma once
// A text label. Scripts set and read its string; the draw list lays it out with the
// interface fonts inside the element's rectangle. Texts stay upright: a turned parent moves a
// label but does not turn it.
#include <string>
#include <string_view>

#include "engine/core/type_info.h"
#include "engine/render_backend/render_types.h"
#include "engine/ui/graphic.h"

namespace parkade {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
std::vector<EnumName> EnumNames(TextAnchor);
HAlign HorizontalOf(TextAnchor a);
VAlign VerticalOf(TextAnchor a);

class Text : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Text";
    static void Reflect(TypeBuilder<Text>& t);

    Text() { raycastTarget = false; }  // labels on buttons should not take the button's hits

    const std::string& text() const { return text_; }
    void SetText(std::string_view s) { text_.assign(s); }

    float fontSize = 32;  // reference units (pixels at the reference resolution)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // A single line (no wrap) wider than its rectangle is drawn smaller, so that it fits: for
    // texts the player types, such as a name.
    bool shrinkToFit = false;
    bool bold = false;
    float lineSpacing = 1;

private:
    std::string text_;
};

}  // namespace parkade
