// The drawing half of UiSystem: the render_types.h interface list from the laid-out trees. The
// list's items are reused from frame to frame (texts keep their string buffers), so a steady
// interface allocates nothing here.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render_backend/text_layout.h"
#include "engine/render_backend/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace parkade {
namespace {

// The element's rectangle on screen before its rotation, and where its pivot falls in it.
struct Unrotated {
    // Left, bottom, width and height in screen pixels; Unrotate keeps width and height from going
    // negative.
    ScreenRect rect;
    // As a fraction of rect, measured from its lower left corner.
    Vec2 pivot;
};

// With min.x -50, max.x 150, scale 2 and the pivot at screen x 400, the edges are -100 and 300, so
// the rectangle starts at 300, is 400 wide and has its pivot at 100/400 = 0.25. With scale -2 the
// edges swap to -300 and 100: it starts at 100 and the pivot falls at 0.75.
Unrotated Unrotate(const LocalRect& r, const UiPlacement& p) {
    // Along each axis the rectangle spans min..max times the scale; a negative scale (a
    // mirrored fill) puts it on the other side of the pivot.
    float x0 = r.min.x * p.scale.x, x1 = r.max().x * p.scale.x;
    float y0 = r.min.y * p.scale.y, y1 = r.max().y * p.scale.y;
    float left = std::min(x0, x1), bottom = std::min(y0, y1);
    float w = std::fabs(x1 - x0), h = std::fabs(y1 - y0);
    Unrotated u;
    u.rect = {p.pivot.x + left, p.pivot.y + bottom, w, h};
    // A side of zero length has no fraction to compute; the middle stands in and avoids a division
    // by zero.
    u.pivot = {w > 0 ? -left / w : 0.5f, h > 0 ? -bottom / h : 0.5f};
    return u;
}

// Length of the shown half and of the hidden half, so a full blink takes one second.
constexpr double kCaretBlinkSeconds = 0.5;

}  // namespace

// Hands out the next slot of the list being built. The item may still hold last frame's values, so
// the caller must overwrite what it needs. The reference is good only until the next call, since
// growing the vector can move the items.
template <class T>
T& UiSystem::NextItem() {
    std::vector<UiItem>& out = *out_;
    if (used_ < out.size()) {
        UiItem& item = out[used_++];
        // A slot that already holds the right type is returned as it is, which is what keeps a
        // text's string buffer; a slot of the other type is replaced.
        if (auto* t = std::get_if<T>(&item)) return *t;
        return item.emplace<T>();
    }
    ++used_;
    return std::get<T>(out.emplace_back(T{}));
}

const std::vector<UiItem>& UiSystem::BuildDrawList() {
    BuildDrawList(items_);
    return items_;
}

// out_ and used_ are the cursor NextItem works on and mean something only during this call. Layout
// comes first because the node rectangles and placements read below are its results.
void UiSystem::BuildDrawList(std::vector<UiItem>& out) {
    Layout();
    out_ = &out;
    used_ = 0;
    const InputField* focus = focusedField();
    const Text* caretText = focus ? focus->textComponent.get() : nullptr;
    for (const Tree& t : trees_) {
        const Canvas* c = t.canvas.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        for (const Node& n : t.nodes) {
            const SceneObject* o = n.object.get();
            if (!o || !o->activeInHierarchy()) continue;
            if (const Image* img = n.image.get(); img && img->isActiveAndEnabled())
                EmitImage(n, *img);
            if (const Text* txt = n.text.get(); txt && txt->isActiveAndEnabled()) {
                EmitText(n, *txt);
                // Emitted straight after its text, so the caret lies on top of it. caretText is
                // null without a focused field, so focus cannot be null once this matches.
                if (txt == caretText) EmitCaret(n, *txt, *focus);
            }
        }
    }
    // Cuts off what a longer previous list left behind the last item written.
    out.resize(used_);
    out_ = nullptr;
}

// The result is cached on the image and stays good until r.valid is cleared or SetSpriteLookup
// moves the generation on.
void UiSystem::Resolve(const Image& image) {
    Image::Resolved& r = image.resolved();
    if (r.valid && r.generation == lookupGeneration_) return;
    r = {};
    // Marked valid before the lookup, so a missing sprite is remembered too and the log line below
    // is not written again every frame.
    r.valid = true;
    r.generation = lookupGeneration_;
    if (image.sprite().empty() || !lookup_) return;
    if (auto s = lookup_(image.sprite().name)) {
        r.texture = s->texture;
        r.border = s->border;
    } else {
        runtime_.log().Write("Sprite \"" + image.sprite().name +
                             "\" not found; drawn as a plain rectangle");
    }
}

void UiSystem::EmitImage(const Node& n, const Image& image) {
    Color tint = image.drawColor();
    if (tint.a <= 0) return;  // invisible, though it may still take hits
    Unrotated u = Unrotate(n.rect, n.place);
    // Tested before Resolve and NextItem, so an empty rectangle costs neither a lookup nor a slot.
    if (u.rect.width <= 0 || u.rect.height <= 0) return;
    Resolve(image);
    const Image::Resolved& r = image.resolved();
    UiQuad& q = NextItem<UiQuad>();
    // Clears the reused slot; otherwise a fill left by a Filled image would carry over to an image
    // that sets none.
    q = UiQuad{};
    q.rect = u.rect;
    q.pivot = u.pivot;
    q.rotationDegrees = n.place.rotation;
    q.texture = r.texture;
    q.tint = tint;
    bool hasBorder = r.border.x > 0 || r.border.y > 0 || r.border.z > 0 || r.border.w > 0;
    // Slicing needs a texture and at least one border side above zero; without them the image is
    // drawn as an ordinary quad.
    q.sliced = image.type == ImageType::Sliced && r.texture && hasBorder;
    // One sprite pixel is one reference unit.
    q.borderScale = std::min(std::fabs(n.place.scale.x), std::fabs(n.place.scale.y));
    if (image.type == ImageType::Filled) q.fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
}

void UiSystem::EmitText(const Node& n, const Text& text) {
    if (text.text().empty()) return;
    Color color = text.drawColor();
    if (color.a <= 0) return;
    Unrotated u = Unrotate(n.rect, n.place);
    // Unlike the quads, this item is not reset, to keep its string buffer, so every field set here
    // has to be set for every text.
    UiText& item = NextItem<UiText>();
    item.text.assign(text.text());
    item.rect = u.rect;
    item.size = text.fontSize * std::fabs(n.place.scale.y);
    item.style = text.bold ? FontStyle::Bold : FontStyle::Regular;
    item.color = color;
    item.hAlign = HorizontalOf(text.alignment);
    item.vAlign = VerticalOf(text.alignment);
    item.wrap = text.wrap;
    item.lineSpacing = text.lineSpacing;
    item.clip = false;
    // Text 300 pixels wide at size 30 in a 200 pixel rectangle becomes size 30 * 200 / 300 = 20.
    // Text that fits is never enlarged, and without fonts the size stays as it is.
    if (text.shrinkToFit && !text.wrap && u.rect.width > 0)
        if (const FontSet* fonts = Fonts()) {
            const float width = MeasureText(fonts->Get(item.style), item.text, item.size).x;
            if (width > u.rect.width) item.size *= u.rect.width / width;
        }
}

void UiSystem::EmitCaret(const Node& n, const Text& text, const InputField& field) {
    double shown = runtime_.time().unscaledTime - field.focusTime();
    // Counted from the moment of focus, so the caret shows at once: drawn at 0.3 seconds, hidden
    // at 0.7, drawn again at 1.2.
    if (std::fmod(shown, 2 * kCaretBlinkSeconds) >= kCaretBlinkSeconds) return;
    Unrotated u = Unrotate(n.rect, n.place);
    float px = text.fontSize * std::fabs(n.place.scale.y);
    // Without fonts these stand: a caret as high as the font size, placed as if the line were
    // empty.
    float lineHeight = px, before = 0, width = 0;
    if (const FontSet* fonts = Fonts()) {
        const Font& f = fonts->Get(text.bold ? FontStyle::Bold : FontStyle::Regular);
        lineHeight = f.LineHeight(px);
        // Pen advance up to the caret and for the whole line (a single-line field), spaces
        // included, as the glyphs are placed.
        const std::string& s = field.text();
        uint32_t prev = 0;
        // NextCodepoint moves pos on by a whole character, so pos, like the caret, counts bytes
        // and not characters. The caret is compared before the character is added, which gives the
        // width to its left.
        for (size_t pos = 0; pos < s.size();) {
            if (pos == field.caret()) before = width;
            uint32_t cp = NextCodepoint(s, pos);
            // Kerning belongs to a pair; prev is 0 only while there is no character before this
            // one.
            if (prev) width += f.Kerning(prev, cp, px);
            width += f.Advance(cp, px);
            prev = cp;
        }
        // The loop ends before pos equals the length, so a caret behind the last character is
        // handled here.
        if (field.caret() >= s.size()) before = width;
    }
    float x = u.rect.x + before;
    switch (HorizontalOf(text.alignment)) {
        case HAlign::Left:
            break;
        case HAlign::Center:
            x += (u.rect.width - width) / 2;
            break;
        case HAlign::Right:
            x += u.rect.width - width;
            break;
    }
    float y = u.rect.y;
    switch (VerticalOf(text.alignment)) {
        case VAlign::Top:
            y += u.rect.height - lineHeight;
            break;
        case VAlign::Middle:
            y += (u.rect.height - lineHeight) / 2;
            break;
        case VAlign::Bottom:
            break;
    }
    UiQuad& q = NextItem<UiQuad>();
    q = UiQuad{};
    // Two reference units wide but at least one pixel: scale 1.5 gives 3 pixels, scale 0.3 gives 1
    // instead of 0.6.
    q.rect = {x, y, std::max(1.0f, 2 * std::fabs(n.place.scale.x)), lineHeight};
    q.tint = text.drawColor();
}

// May return null, which callers must handle. A failed load is remembered, so the disk is tried
// and the log written once; fonts given later through SetFonts are still used.
const FontSet* UiSystem::Fonts() {
    if (!fonts_ && !fontsFailed_) {
        std::string error;
        fonts_ = FontSet::LoadDefault(error);
        if (!fonts_) {
            fontsFailed_ = true;
            runtime_.log().Write("Interface fonts not found (" + error +
                                 "); the text caret stays at the start of the field");
        }
    }
    return fonts_.get();
}

}  // namespace parkade
