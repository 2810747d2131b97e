#pragma once
// The root of an interface tree. It scales the tree from its reference resolution to the screen
// and decides the tree's place in the drawing order among canvases. A canvas below another
// canvas is drawn as part of that one (its own sort order is not used).
#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/vec.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

class Canvas : public Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    static void Reflect(TypeBuilder<Canvas>& t);

    Vec2 referenceResolution{1920, 1080};
    // 0 scales by the width ratio, 1 by the height ratio, in between a blend of the two
    // (geometric, so that 0.5 treats a screen twice as wide and half as tall as the reference
    // like the reference itself).
    float matchWidthOrHeight = 0.5f;
    // Whatever the match, the whole reference rectangle stays on the screen: a screen wider than
    // the reference scales by its height and the extra width goes to the sides, a narrower one by
    // its width and the extra height goes above and below. A tree laid out for the reference
    // then never loses its edges under a banner across the top, nor has its corners' panels run
    // into each other.
    bool keepWholeReference = true;
    int sortOrder = 0;  // higher is drawn later (on top) and hit first

    // Pixels per reference unit for a screen of this size.
    float ScaleFor(int screenWidth, int screenHeight) const;
    float scaleFactor() const { return scale_; }
    // The root rectangle (reference units, from its centre) and its placement on screen.
    const LocalRect& rootRect() const { return rect_; }
    const UiPlacement& rootPlacement() const { return placement_; }
    // Sets the scale and the root object's transform for this screen size. Called by the
    // layout pass.
    void Fit(int screenWidth, int screenHeight);

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

private:
    float scale_ = 1;
    LocalRect rect_;
    UiPlacement placement_;
};

}  // namespace parkade
