/*
 * Turns anchors, pivot, size and offset into a local position on the object and a placement on
 * screen. Place reads the offset, adopts the parent's rectangle, writes the local position, then
 * combines it with the parent's placement, so a parent has to be placed before its children. The
 * object's local position is shared with outside movers, and written_ is how their moves are told
 * from this class's own writes. Hit tests and screen bounds combine rect() with the stored
 * placement_.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/tree_version.h"

namespace parkade {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Turn about z of a rotation, as the angle of its rotated x axis.
float RollDegrees(const Quat& q) {
    // With no x, y or z part there is no turn, so the trigonometry is skipped and the angle is
    // exactly 0.
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;
    Vec3 x = q * Vec3::Right();
    return std::atan2(x.y, x.x) / kDegToRad;
}
}  // namespace

Vec2 UiPlacement::ToScreen(Vec2 local) const {
    // Scale, then turn, then move. With pivot (100, 50), rotation 90 and scale (2, 2), local (10,
    // 0) becomes (20, 0), then (0, 20), then (100, 70). ToLocal undoes the steps in reverse.
    return pivot + Rotate(Mul(local, scale), rotation);
}

bool UiPlacement::ToLocal(Vec2 screen, Vec2& local) const {
    constexpr float kTiny = 1e-6f;
    // Guards the divisions below; `local` is left untouched on failure.
    if (std::fabs(scale.x) < kTiny || std::fabs(scale.y) < kTiny) return false;
    Vec2 d = Rotate(screen - pivot, -rotation);
    local = {d.x / scale.x, d.y / scale.y};
    return true;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    t.property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    t.property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    t.property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    t.property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
    t.property("rotation", &RectTransform::rotation, &RectTransform::SetRotation);
    t.property("scale", &RectTransform::scale, &RectTransform::SetScale);
}

Vec2 RectTransform::AnchorReference(const LocalRect& parent) const {
    // With anchors 0 and 1 and pivot 0.5 the fraction is 0.5, so a parent from -400 with size 800
    // gives a reference of 0.
    Vec2 frac = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parent.min + Mul(parent.size, frac);
}

Vec2 RectTransform::anchoredPosition() const {
    // Fields may be set before the component is on an object (scene loading).
    if (!attached()) return anchoredPosition_;
    Vec3 p = object().localPosition();
    // An exact match means nobody moved the object since the last write, so the stored offset is
    // returned without rounding from a subtraction. Otherwise the offset is worked out from where
    // the object is now.
    if (p.x == written_.x && p.y == written_.y) return anchoredPosition_;
    return Vec2{p.x, p.y} - AnchorReference(parentRect_);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    if (!attached()) return;
    written_ = AnchorReference(parentRect_) + v;
    // Only x and y belong to the layout; the object's z is carried over.
    Vec3 p = object().localPosition();
    if (p.x != written_.x || p.y != written_.y)
        object().SetLocalPosition({written_.x, written_.y, p.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Read before the anchor changes, because a moved object's offset is measured from the old
    // reference. With a parent from -400 to 400, pivot 0.5 and both anchors 0.5, setting this one
    // to 0 moves the reference from 0 to -200; an offset of 10 stays 10 and the local position
    // becomes -190.
    Vec2 keep = anchoredPosition();
    anchorMin_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Vec2 keep = anchoredPosition();
    anchorMax_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetPivot(Vec2 v) {
    Vec2 keep = anchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(keep);
}

Vec3 RectTransform::rotation() const {
    if (!attached()) return pendingRotation_;
    return object().localRotation().EulerAngles();
}

void RectTransform::SetRotation(Vec3 eulerDegrees) {
    pendingRotation_ = eulerDegrees;
    hasPendingRotation_ = !attached();
    if (attached()) object().SetLocalRotation(Quat::Euler(eulerDegrees));
}

Vec3 RectTransform::scale() const {
    return attached() ? object().localScale() : pendingScale_;
}

void RectTransform::SetScale(Vec3 s) {
    pendingScale_ = s;
    hasPendingScale_ = !attached();
    if (attached()) object().SetLocalScale(s);
}

LocalRect RectTransform::rect() const {
    if (isRoot_) return rootRect_;
    // Equal anchors give just sizeDelta. Anchors 0 and 1 in a parent 800 wide with sizeDelta -20
    // give 780, and pivot 0.5 puts min at -390.
    Vec2 size = Mul(anchorMax_ - anchorMin_, parentRect_.size) + sizeDelta_;
    return {Vec2{-pivot_.x * size.x, -pivot_.y * size.y}, size};
}

ScreenRect RectTransform::screenRect() const {
    LocalRect r = rect();
    const Vec2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    Vec2 lo = placement_.ToScreen(corners[0]), hi = lo;
    // Once turned, any corner can be the outermost, so all of them are measured.
    for (const Vec2& c : corners) {
        Vec2 s = placement_.ToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Tested in the element's own units, so a turned element is hit on its real shape and not on
    // its wider screen bounds.
    return placement_.ToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::Place(const LocalRect& parentRect, const UiPlacement& parent) {
    const SceneObject& o = object();
    // sizeDelta is not compared: placement_ does not depend on it, and rect() works the size out
    // on demand.
    if (placed_ && !isRoot_ && o.transformVersion() == placedVersion_ &&
        parentRect == parentRect_ && parent == parentPlacement_)
        return;
    isRoot_ = false;
    // The offset from the anchors is what the layout is written against: when the parent
    // changes size (a new screen size, a resized panel) the element keeps it.
    Vec2 keep = anchoredPosition();
    // The offset above was read against the old rectangle; the write below uses the new one.
    parentRect_ = parentRect;
    SetAnchoredPosition(keep);
    Vec3 p = o.localPosition(), s = o.localScale();
    placement_.pivot = parent.ToScreen({p.x, p.y});
    placement_.rotation = parent.rotation + RollDegrees(o.localRotation());
    placement_.scale = Mul(parent.scale, {s.x, s.y});
    placed_ = true;
    parentPlacement_ = parent;
    // Taken after the position write above, so that this pass's own write does not look like a
    // move next time.
    placedVersion_ = o.transformVersion();
}

void RectTransform::PlaceAsRoot(const LocalRect& rect, const UiPlacement& placement) {
    // Makes rect() return the given rectangle, and stops a later Place from taking its early
    // return.
    isRoot_ = true;
    rootRect_ = rect;
    placement_ = placement;
}

void RectTransform::Created() {
    if (hasPendingRotation_) SetRotation(pendingRotation_);
    if (hasPendingScale_) SetScale(pendingScale_);
    MarkUiTreeChanged();
}
void RectTransform::Enabled() {
    MarkUiTreeChanged();
}
void RectTransform::Disabled() {
    MarkUiTreeChanged();
}
void RectTransform::Destroyed() {
    MarkUiTreeChanged();
}

}  // namespace parkade
