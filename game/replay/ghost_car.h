#pragma once
// The level's best run, driven alongside the player by a see-through copy of the car it was made
// with: it follows the run's track in level time, touches nothing and is touched by nothing.
// Off when the player switched it off ("GhostCar" = 0) or the level has no best run yet.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/replay/run_recording.h"
#include "game/state/pref_keys.h"

namespace parkade {

class GameManager;

class GhostCar : public Component {
public:
    static constexpr std::string_view kTypeName = "GhostCar";
    static constexpr std::string_view kPrefKey = pref_keys::kGhostCar;

    Ref<GameManager> manager;      // set by the scene
    std::string material = "Ghost";

    void FirstFrame() override;
    void Frame() override;
    static void Reflect(TypeBuilder<GhostCar>& t);

    bool driving() const { return driving_; }

private:
    void Build(const SceneObject& from, SceneObject& to);

    RunRecording best_;
    double elapsed_ = 0;
    bool driving_ = false;
};

}  // namespace parkade
