#pragma once
// A scene: the root objects of one loaded scene file, plus the systems that live and die with
// it (its physics world, for example).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/typed_registry.h"

namespace parkade {

class Runtime;

// Per-scene machinery stepped by the runtime at fixed points of the frame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(double /*dt*/) {}   // after the components' FixedStep hooks
    virtual void AfterFrame() {}               // after the components' AfterFrame hooks
};

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    bool live() const { return live_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    SceneObject* FindRoot(std::string_view name) const;
    // "A/B/C": first match by name at each step, inactive objects included.
    SceneObject* FindPath(std::string_view path) const;
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& r : roots_) Visit(*r, f);
    }

    template <class T>
    T* System() const {
        return systems_.Find<T>();
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        return systems_.Add<T>(std::forward<Args>(args)...);
    }
    void ForEachSystem(const std::function<void(SceneSystem&)>& f) { systems_.ForEach(f); }

private:
    friend class Runtime;
    friend class SceneObject;
    template <class F>
    static void Visit(SceneObject& o, F& f) {
        f(o);
        for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.child(i), f);
    }
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* o);
    void AdoptRoot(std::unique_ptr<SceneObject> o);

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    TypedRegistry<SceneSystem> systems_;
    bool live_ = false;
};

}  // namespace parkade
