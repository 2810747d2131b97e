#pragma once
// A node of the scene graph: name, tag, active flag, transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"

namespace parkade {

class Scene;

class SceneObject {
public:
    explicit SceneObject(std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    HandleId handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // Free-form integer a level designer may set (layers, groups); no engine meaning.
    Scene* scene() const { return scene_; }
    Runtime& runtime() const;

    // Active flags. Switching on creates and enables components of the subtree that is now
    // active; switching off disables them and stops their sequences. Takes effect at once.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool isDestroyed() const { return destroyPending_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    SceneObject* FindChild(std::string_view name) const;  // direct child by name
    // Moves this object under `newParent` (nullptr = scene root), keeping its world pose when
    // keepWorld is true.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    SceneObject& AddChild(std::string name);

    // Transform: local values are stored; world values are derived from the parents.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    void SetLocalRotation(Quat r) { localRotation_ = r; Touch(); }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    Mat4 localToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The same point by undoing each transform in turn (cheaper; may differ in the last bits).
    Vec3 UndoTransforms(Vec3 world) const;
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    // Bumped on every transform change of this object (not of its parents); lets physics notice
    // that a script moved a body.
    uint32_t transformVersion() const { return transformVersion_; }
    // Called by physics for an object with a body or collider on it: this object and those
    // above it then count their transform changes in Runtime::physicsMoves().
    void MarkCarriesPhysics();

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), TypeInfoOf<T>());
        return ref;
    }
    // Adds a component made by the type registry (scene loading).
    Component& AddComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
        Component& ref = *c;
        Attach(std::move(c), type);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyPending_) {
                // A final type has no subclasses: matching the exact type is the same test and
                // costs a fraction of a cast, which whole-scene searches make on every component.
                if constexpr (std::is_final_v<T>) {
                    if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
                } else if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    Component* GetComponentByType(const TypeInfo& type) const;
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

private:
    friend class Scene;
    friend class Runtime;
    void Attach(std::unique_ptr<Component> c, const TypeInfo& type);
    void Touch();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    HandleId handle_{};
    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint32_t transformVersion_ = 0;
    bool activeSelf_ = true;
    bool carriesPhysics_ = false;  // a body or collider is on it or below it
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace parkade
