/*
 * Keeps the objects of a scene as a tree in which each parent owns its children and components.
 * Only local transforms are stored; world poses are worked out through the parents on every read,
 * so moving a parent moves its subtree without a write to the children. Changes of activity,
 * parent or components are passed on to the Runtime, but only once the object belongs to a scene.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace parkade {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    handle_ = HandleTable::Register(this);
}

SceneObject::~SceneObject() {
    // Children and components go first so that their handles die before ours.
    children_.clear();
    // Every handle goes before the first component is freed, so none still names a freed sibling
    // while the others are being destroyed.
    for (auto& c : components_) HandleTable::Unregister(c->handle_);
    components_.clear();
    HandleTable::Unregister(handle_);
}

Runtime& SceneObject::runtime() const { return scene_->runtime(); }

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyPending_) return;
    activeSelf_ = on;
    // A root has no parent to ask, so it counts as active once its scene is live. Switching on a
    // child of an inactive parent gives now == false, which matches activeInHierarchy_: only the
    // flag changes and the runtime is not called.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live());
    bool now = on && parentActive;
    if (now == activeInHierarchy_ || !scene_) return;
    if (now)
        runtime().Activate(*this);
    else
        runtime().Deactivate(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject& SceneObject::AddChild(std::string name) {
    auto o = std::make_unique<SceneObject>(std::move(name));
    o->scene_ = scene_;
    o->parent_ = this;
    SceneObject& ref = *o;
    children_.push_back(std::move(o));
    // The object lives on the heap, so ref stays good even if activation adds more children and
    // children_ regrows.
    if (scene_ && ref.activeSelf_ && activeInHierarchy_) runtime().Activate(ref);
    return ref;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this || !scene_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before parent_ changes, since both values are derived through it. Scale is not kept:
    // localScale_ stays as it is, so the world size can change under a scaled parent.
    Vec3 wp = position();
    Quat wr = rotation();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto it = std::find_if(parent_->children_.begin(), parent_->children_.end(),
                               [this](const auto& c) { return c.get() == this; });
        // Ownership moves out first, so the erase drops an empty pointer instead of destroying
        // this object in the middle of the call.
        self = std::move(*it);
        parent_->children_.erase(it);
    } else {
        self = scene_->TakeRoot(this);
    }
    parent_ = newParent;
    if (newParent) {
        if (newParent->scene_ != scene_) {
            // Moving across scenes (under a survivor, say): the whole subtree now belongs there,
            // or its children would point at a scene that a load is about to free.
            Scene* to = newParent->scene_;
            std::function<void(SceneObject&)> rehome = [&](SceneObject& x) {
                x.scene_ = to;
                for (auto& c : x.children_) rehome(*c);
            };
            rehome(*this);
        }
        newParent->children_.push_back(std::move(self));
        // The new ancestors must be marked as well, or their moves would miss physicsMoves_
        // although they carry this body along.
        if (carriesPhysics_) newParent->MarkCarriesPhysics();
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
    }
    // Needed when keepWorld is false, as the world pose then changes with no local write. With
    // keepWorld the version rises by three, so compare versions for difference only.
    Touch();
    runtime().ParentChanged(*this);
}

void SceneObject::Touch() {
    ++transformVersion_;
    if (!scene_) return;
    Runtime& rt = scene_->runtime();
    ++rt.transformWrites_;
    if (carriesPhysics_) ++rt.physicsMoves_;
}

void SceneObject::MarkCarriesPhysics() {
    // Every marked object's parents are marked too, so the walk stops at the first one.
    for (SceneObject* o = this; o && !o->carriesPhysics_; o = o->parent_) o->carriesPhysics_ = true;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quat SceneObject::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->UndoTransforms(world) : world;
    Touch();
}

void SceneObject::SetRotation(Quat world) {
    // World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
    // rounding errors from building up over repeated writes.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
    Touch();
}

Mat4 SceneObject::localToWorld() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 SceneObject::UndoTransforms(Vec3 world) const {
    // Undoes each level's translate-rotate-scale from the root down: exact for any chain, and
    // far cheaper than inverting the composed matrix (the physics write-back sets the position
    // of every moving body, every step).
    Vec3 p = parent_ ? parent_->UndoTransforms(world) : world;
    const Vec3 s = localScale_;
    // A zero scale on any axis cannot be divided out, so this level falls back to the matrix
    // inverse, starting again from the world point.
    if (s.x == 0 || s.y == 0 || s.z == 0) return localToWorld().Inverse().TransformPoint(world);
    // Reverse order of translate-rotate-scale. At position (10,0,0), unrotated, with scale 2, the
    // point (14,0,0) becomes (4,0,0) and then (2,0,0).
    Vec3 r = localRotation_.Inverse().Rotate(p - localPosition_);
    return {r.x / s.x, r.y / s.y, r.z / s.z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    return localToWorld().Inverse().TransformPoint(world);
}

Component* SceneObject::GetComponentByType(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyPending_ && type.IsA(*c)) return c.get();
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    c->object_ = this;
    // Kept by address, so the TypeInfo must outlive the component.
    c->type_ = &type;
    c->hooks_ = type.hooks;
    c->handle_ = HandleTable::Register(c.get());
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_ && activeInHierarchy_) runtime().ComponentAttached(ref);
}

}  // namespace parkade
