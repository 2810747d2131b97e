#pragma once
// Layout of an interface object inside its parent's rectangle: anchors, pivot, size and offset,
// in the reference units of its canvas (a 1920x1080 canvas unless set otherwise).
//
// The object's own transform carries the rest: its local position is the pivot's offset from
// the parent's pivot (so a tween of the local position moves the element, and anchoredPosition
// follows), its local rotation about z turns it about the pivot, and its local scale scales it
// about the pivot ("fill by scale": a bar's fill scaled in x). The canvas root is placed at the
// screen centre and scaled to the screen, so an element's world position is its pivot in screen
// pixels, y up.
//
// The layout pass (UiSystem) runs at the start of every frame and again before drawing; the
// screen-space values below are those of the last pass.
#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/vec.h"
#include "engine/render_backend/render_types.h"

namespace parkade {

// A rectangle in an element's own units, measured from its pivot.
struct LocalRect {
    Vec2 min, size;
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const LocalRect&) const = default;
};

// Where the last layout pass put an element: its pivot in pixels, its rotation on screen
// (degrees, counter-clockwise) and the pixels per unit of its own rectangle along its axes.
struct UiPlacement {
    Vec2 pivot;
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 ToScreen(Vec2 local) const;
    bool operator==(const UiPlacement&) const = default;
    // False when the element is scaled to nothing along an axis.
    bool ToLocal(Vec2 screen, Vec2& local) const;
};

class RectTransform final : public Component {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    static void Reflect(TypeBuilder<RectTransform>& t);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // The pivot's offset from the anchor reference point (the anchors' rectangle, at the pivot's
    // fraction). Changing anchors or pivot keeps it, as scripts expect.
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vec2 v);
    // The object's local rotation (Euler degrees; interface objects turn about z only) and
    // local scale, so that a scene file's "rect" can state them.
    Vec3 rotation() const;
    void SetRotation(Vec3 eulerDegrees);
    Vec3 scale() const;
    void SetScale(Vec3 s);

    // Own rectangle, measured from the pivot, in own units (before the object's scale).
    LocalRect rect() const;
    const UiPlacement& placement() const { return placement_; }
    // Axis-aligned bounds on screen, pixels, y up.
    ScreenRect screenRect() const;
    Vec2 screenCenter() const { return placement_.ToScreen(rect().center()); }
    Vec2 screenPivot() const { return placement_.pivot; }
    bool ScreenToLocal(Vec2 screen, Vec2& local) const { return placement_.ToLocal(screen, local); }
    bool ContainsScreenPoint(Vec2 screen) const;

    // Lays this element out in a parent rectangle (in the parent's units, from its pivot) placed
    // on screen by `parent`. Called by the layout pass, parents first.
    void Place(const LocalRect& parentRect, const UiPlacement& parent);
    // For a canvas root: the rectangle and placement the canvas decided.
    void PlaceAsRoot(const LocalRect& rect, const UiPlacement& placement);

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

private:
    Vec2 AnchorReference(const LocalRect& parent) const;
    bool attached() const { return handle().index != 0; }

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // The offset as last set, and the local position it was written as: a local position that
    // differs from `written_` was moved by a script or tween, and the offset follows it.
    Vec2 anchoredPosition_;
    Vec2 written_;
    // Rotation and scale given before the component was on an object, applied when created.
    Vec3 pendingRotation_, pendingScale_{1, 1, 1};
    bool hasPendingRotation_ = false, hasPendingScale_ = false;
    LocalRect parentRect_;  // what the last pass laid this out against
    LocalRect rootRect_;
    bool isRoot_ = false;
    UiPlacement placement_;
    // What the last Place saw: laid out again against the same parent with its object unmoved
    // (most elements, most frames), the element stays where it is.
    bool placed_ = false;
    UiPlacement parentPlacement_;
    uint32_t placedVersion_ = 0;
};

}  // namespace parkade
