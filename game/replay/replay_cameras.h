#pragma once
// The cameras of a watched replay: the level's chase camera, or one of three fixed cameras along
// the course (by the start, midway and by the bay or finish line), each turned on the car; "auto"
// cuts to the fixed camera nearest the car. The places come from the level itself: the run's
// start, the middle of its track and the level's bay or finish line.
#include <array>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "game/replay/replay_controls.h"
#include "game/replay/run_recording.h"

namespace parkade {

class GameManager;

class ReplayCameras : public Component {
public:
    static constexpr std::string_view kTypeName = "ReplayCameras";

    Ref<ReplayControls> controls;
    Ref<GameManager> manager;

    struct Fixed {
        Vec3 anchor;  // the place on the course it watches over
        Vec3 eye;
    };
    // Places the fixed cameras for `run` through the level in play.
    void PlaceAlong(const RunRecording& run);
    const std::array<Fixed, 3>& fixedCameras() const { return fixed_; }
    // The fixed camera shown for `view` with the car at `car`; -1 for the chase camera.
    int FixedFor(ReplayView view, Vec3 car) const;

    void AfterFrame() override;
    static void Reflect(TypeBuilder<ReplayCameras>& t);

private:
    std::array<Fixed, 3> fixed_{};
    bool placed_ = false;
    bool chaseOff_ = false;  // the chase camera was switched off here, not by the level's end
};

}  // namespace parkade
