#pragma once
// Scenes by name. A source builds a scene in steps so that a background load can report real
// progress; the scene files' loader is one such source.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class Runtime;
class Scene;

class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    // Does one step of work; returns true once the scene is complete (or has failed).
    virtual bool Step() = 0;
    virtual float Progress() const = 0;  // 0..1 of the build
    // The finished scene, or nullptr with error() set.
    virtual std::unique_ptr<Scene> Take() = 0;
    virtual std::string error() const = 0;
};

using SceneSource = std::function<std::unique_ptr<SceneBuilder>(Runtime&, const std::string&)>;

class SceneRegistry {
public:
    // The first scene added is the start-up scene.
    void Add(std::string name, SceneSource source);
    const SceneSource* Find(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }
    const std::string& StartupScene() const;

private:
    std::vector<std::string> names_;
    std::vector<SceneSource> sources_;
};

}  // namespace parkade
