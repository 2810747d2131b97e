// The life cycle of objects and components: switching on and off, enabling, destroying and
// releasing. Every entry point that calls hooks counts as a hook walk, so a scene switch asked
// for from inside one of those hooks is refused rather than freeing the caller.
#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/type_info.h"

namespace parkade {

void Runtime::Activate(SceneObject& o) {
    if (o.activeInHierarchy_ || o.destroyPending_) return;
    HookWalk walk(*this);
    o.activeInHierarchy_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyPending_) continue;
        if (!c.created_) {
            c.created_ = true;
            c.Created();
            if (!o.activeInHierarchy_) return;  // Created switched its own object off
        }
        if (c.enabled_ && !c.live_) EnableComponent(c);
        if (!o.activeInHierarchy_) return;
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        if (ch.activeSelf_ && !ch.destroyPending_) Activate(ch);
        if (!o.activeInHierarchy_) return;
    }
}

void Runtime::Deactivate(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    HookWalk walk(*this);
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) DisableComponent(c);
        StopSequences(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) Deactivate(*o.children_[i]);
}

void Runtime::EnableComponent(Component& c) {
    if (c.live_ || c.destroyPending_) return;
    HookWalk walk(*this);
    c.live_ = true;
    if (c.started_) {
        if (c.hooks_ & kHookFrame) ListAdd(kListFrame, c);
        if (c.hooks_ & kHookAfterFrame) ListAdd(kListAfterFrame, c);
        if (c.hooks_ & kHookFixedStep) ListAdd(kListFixed, c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        c.startSlot_ = static_cast<uint32_t>(pendingStart_.size());
        pendingStart_.push_back(&c);
    }
    c.Enabled();
}

void Runtime::DisableComponent(Component& c) {
    if (!c.live_) return;
    HookWalk walk(*this);
    c.live_ = false;
    for (int l = 0; l < kListCount; ++l) ListRemove(l, c);
    c.Disabled();
}

void Runtime::ComponentAttached(Component& c) {
    // Added to an active object: created and enabled at once.
    HookWalk walk(*this);
    c.created_ = true;
    c.Created();
    if (c.object_->activeInHierarchy_ && c.enabled_ && !c.destroyPending_) EnableComponent(c);
}

void Runtime::ParentChanged(SceneObject& o) {
    ++hierarchyVersion_;
    bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : (o.scene_ && o.scene_->live_);
    bool now = o.activeSelf_ && parentActive && !o.destroyPending_;
    if (now && !o.activeInHierarchy_) Activate(o);
    if (!now && o.activeInHierarchy_) Deactivate(o);
}

void Runtime::Destroy(SceneObject& o) {
    if (o.destroyPending_) return;
    Deactivate(o);
    std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
        x.destroyPending_ = true;
        for (auto& c : x.components_) c->destroyPending_ = true;
        for (auto& ch : x.children_) mark(*ch);
    };
    mark(o);
    destroyObjects_.push_back(Ref<SceneObject>(o));
}

void Runtime::Destroy(Component& c) {
    if (c.destroyPending_) return;
    DisableComponent(c);
    c.destroyPending_ = true;
    destroyComponents_.push_back(Ref<Component>(c));
}

void Runtime::ReleaseComponent(Component& c) {
    HookWalk walk(*this);
    DisableComponent(c);
    if (c.created_) {
        c.created_ = false;
        c.Destroyed();
    }
    CancelCalls(c);
    StopSequences(c);
    for (int l = 0; l < kListCount; ++l) ListRemove(l, c);
    if (c.startQueued_) {
        // By its slot: a scene torn down before its first frame releases every queued
        // component, and a search each would make that quadratic.
        if (c.startSlot_ < pendingStart_.size() && pendingStart_[c.startSlot_] == &c)
            pendingStart_[c.startSlot_] = nullptr;
        else
            std::replace(pendingStart_.begin(), pendingStart_.end(), &c,
                         static_cast<Component*>(nullptr));
    }
    c.startQueued_ = false;
    HandleTable::Unregister(c.handle_);
    c.handle_ = {};
}

void Runtime::ReleaseObject(SceneObject& o) {
    for (auto& ch : o.children_) ReleaseObject(*ch);
    for (auto& c : o.components_) ReleaseComponent(*c);
}

void Runtime::TearDown(Scene& scene) {
    for (auto& r : scene.roots_) Deactivate(*r);
    for (auto& r : scene.roots_) ReleaseObject(*r);
    scene.live_ = false;
}

void Runtime::ReleaseDestroyed() {
    // Components first: a component destroyed with its object is released with the object.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        SceneObject& o = c->object();
        ReleaseComponent(*c);
        std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (const auto& r : objs) {
        SceneObject* o = r.get();
        if (!o) continue;  // a parent destroyed in the same frame took it along
        ReleaseObject(*o);
        if (o->parent_) {
            auto& sib = o->parent_->children_;
            std::erase_if(sib, [o](const auto& p) { return p.get() == o; });
        } else if (o->scene_) {
            o->scene_->TakeRoot(o);  // the returned pointer frees it
        }
    }
    CompactLists();
    sequences_.Prune();
    calls_.Prune();
}

}  // namespace parkade
