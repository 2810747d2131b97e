/*
 * Owns a scene's root objects and finds objects by walking down from them by name. Roots made
 * while the scene is live are activated at once. TakeRoot hands a root's ownership to the caller,
 * and AdoptRoot takes one in and points its whole subtree at this scene.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace parkade {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() {
    // Objects may reach systems (a collider leaving its world) while they go.
    roots_.clear();
    systems_.Clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->AddChild(std::move(name));
    auto o = std::make_unique<SceneObject>(std::move(name));
    o->scene_ = this;
    SceneObject& ref = *o;
    // Listed before activation, so hooks run by Activate can already find the new root.
    roots_.push_back(std::move(o));
    if (live_ && ref.activeSelf_) runtime_.Activate(ref);
    return ref;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::FindPath(std::string_view path) const {
    // For "A/B", slash is 1: "A" is looked up among the roots, then "B" among its children.
    // Without a slash, the whole path is a root name.
    size_t slash = path.find('/');
    SceneObject* cur = FindRoot(path.substr(0, slash));
    while (cur && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        cur = cur->FindChild(path.substr(0, slash));
    }
    return cur;
}

// Null if o is not a root here; dropping the result frees the object.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](const auto& r) { return r.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto p = std::move(*it);
    roots_.erase(it);
    return p;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> o) {
    o->parent_ = nullptr;
    Scene* from = o->scene_;
    if (from != this) {
        // Moving across scenes: the whole subtree now belongs here.
        std::function<void(SceneObject&)> rehome = [&](SceneObject& x) {
            x.scene_ = this;
            for (auto& c : x.children_) rehome(*c);
        };
        rehome(*o);
    }
    roots_.push_back(std::move(o));
}

}  // namespace parkade
