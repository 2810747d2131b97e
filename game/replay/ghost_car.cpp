/*
 * Loads the level's best run once, on the first frame, builds a drawn copy of its car under this
 * object, then moves that copy along the recorded track. FirstFrame sets driving_ only after its
 * checks have passed, so in Frame that one flag stands for a loaded run, a track with points and a
 * built shape. Time is the sum of frame lengths since then.
 */
#include "game/replay/ghost_car.h"

#include "engine/core/runtime.h"
#include "engine/data/data_folder_service.h"
#include "engine/graphics/graphics_components.h"
#include "game/level/game_manager.h"
#include "game/replay/attempt_recorder.h"

namespace parkade {

void GhostCar::FirstFrame() {
    GameManager* m = manager.get();
    const DataFolderService* data = runtime().services().Find<DataFolderService>();
    if (!m || !data || runtime().prefs().GetInt(kPrefKey, 1) == 0) return;
    const std::filesystem::path file = AttemptRecorder::BestRunFile(data->folder(), m->levelNo);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // no best run yet
    std::string error;
    std::optional<RunRecording> best = LoadRecording(file, &error);
    if (!best) {
        // The recorder replaces it with the next completed attempt.
        runtime().log().Write("No ghost: " + file.filename().string() + " " + error);
        return;
    }
    // The recorded vehicle counts from 1: with three cars, 1 to 3 pass and 3 picks index 2. A 0
    // would pass the size test and then wrap round in the subtraction, so it is refused first.
    if (best->level != m->levelNo || best->track.empty() || best->vehicle < 1 ||
        static_cast<size_t>(best->vehicle) > m->Vehicles.size())
        return;
    const SceneObject* car = m->Vehicles[static_cast<size_t>(best->vehicle) - 1].get();
    if (!car) return;
    best_ = std::move(*best);
    Build(*car, object());
    driving_ = true;
}

// A copy of the car's shape: the same objects where they are, drawn in the ghost's material and
// casting no shadow; no bodies, colliders or scripts.
void GhostCar::Build(const SceneObject& from, SceneObject& to) {
    for (size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject& child = *from.child(i);
        // An inactive child is left out with everything below it.
        if (!child.activeSelf()) continue;
        SceneObject& copy = to.AddChild(child.name());
        copy.SetLocalPosition(child.localPosition());
        copy.SetLocalRotation(child.localRotation());
        copy.SetLocalScale(child.localScale());
        if (const MeshRenderer* shape = child.GetComponent<MeshRenderer>()) {
            auto& drawn = copy.AddComponent<MeshRenderer>();
            drawn.mesh = shape->mesh;
            drawn.material = MaterialName{material};
            drawn.castShadows = false;
        }
        Build(child, copy);
    }
}

void GhostCar::Frame() {
    if (!driving_) return;
    elapsed_ += runtime().time().deltaTime;
    TrackPoint at;
    // Past the track's end TrackAt gives its last point, so the ghost stays where the run ended.
    if (!best_.TrackAt(elapsed_, at)) return;
    object().SetPosition(at.position);
    object().SetRotation(at.rotation);
}

void GhostCar::Reflect(TypeBuilder<GhostCar>& t) {
    t.field("manager", &GhostCar::manager);
    t.field("material", &GhostCar::material);
}

}  // namespace parkade
