/*
 * Wraps a build function as a scene source. Each load gets its own FunctionBuilder, which creates
 * the scene up front, fills it on the first Step and hands it over through Take.
 */
#include "engine/core/built_scene.h"

namespace parkade {
namespace {
class FunctionBuilder final : public SceneBuilder {
public:
    FunctionBuilder(Runtime& rt, std::string name, std::function<void(Scene&)> build)
        : scene_(std::make_unique<Scene>(rt, std::move(name))), build_(std::move(build)) {}
    bool Step() override {
        // Further steps do nothing, so objects are not built twice. Step must come before Take,
        // which leaves scene_ null.
        if (!done_) build_(*scene_);
        done_ = true;
        return true;
    }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }
    std::unique_ptr<Scene> Take() override { return std::move(scene_); }
    std::string error() const override { return {}; }

private:
    std::unique_ptr<Scene> scene_;
    std::function<void(Scene&)> build_;
    bool done_ = false;
};
}  // namespace

SceneSource BuiltScene(std::function<void(Scene&)> build) {
    return [build](Runtime& rt, const std::string& name) -> std::unique_ptr<SceneBuilder> {
        return std::make_unique<FunctionBuilder>(rt, name, build);
    };
}

}  // namespace parkade
