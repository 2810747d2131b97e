#pragma once
// Scene loads asked for during a frame, carried out at its end (step 10): one by name
// (Runtime::LoadScene), or one built in the background, one builder step per frame or as many
// as fit a time budget (Runtime::LoadSceneAsync). A load by name wins over a background build still under way; a
// newer request of either kind replaces an older one of the same kind. Every background load
// ends with its progress done or failed, never left hanging.
#include <memory>
#include <string>

#include "engine/core/scene_registry.h"

namespace parkade {

class Scene;

// Progress of a background scene load, shared with the script that asked for it.
struct SceneLoadProgress {
    std::string scene;
    float progress = 0;  // 0..0.9 while building, 1 when switched
    bool isDone = false;
    bool failed = false;
};

class SceneLoadQueue {
public:
    void Queue(std::string name);
    std::shared_ptr<SceneLoadProgress> StartBackground(std::string name,
                                                       std::unique_ptr<SceneBuilder> builder);
    bool empty() const { return pending_.empty() && !builder_; }
    // A frame goes on taking builder steps until it has spent `seconds` on them (0: one step a
    // frame). A window's frames stay smooth with a few milliseconds, while a load held to one
    // small step per displayed frame would take seconds.
    void SetStepBudget(double seconds) { budget_ = seconds; }

    // What the end of a frame must do about loads: load `loadByName` now; or switch to `ready`
    // (then `progress` is the background load it ends, for Finished); or log that the build of
    // `progress->scene` failed with `error`; or nothing.
    struct Due {
        std::string loadByName;
        std::unique_ptr<Scene> ready;
        std::shared_ptr<SceneLoadProgress> progress;
        std::string error;
    };
    Due Advance();
    // The switch to a background load's scene happened (or not): marks its progress.
    static void Finished(SceneLoadProgress& progress, bool switched);

private:
    void DropBackground();

    std::string pending_;
    std::unique_ptr<SceneBuilder> builder_;
    std::shared_ptr<SceneLoadProgress> progress_;
    double budget_ = 0;
};

}  // namespace parkade
