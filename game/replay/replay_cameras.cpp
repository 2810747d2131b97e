/*
 * Works out three fixed camera places from a run's track and the level's goal, then after each
 * frame either leaves the picture to the chase camera or switches that off and moves its object to
 * a fixed place, turned on the car. Both ways share one camera object, so the chase camera must be
 * off while a fixed place is shown. Until PlaceAlong has been given a run with a track, the chase
 * camera stays.
 */
#include "game/replay/replay_cameras.h"

#include <algorithm>

#include "engine/math/quat.h"
#include "game/level/finish_line.h"
#include "game/level/game_manager.h"
#include "game/level/parking.h"
#include "packages/vehicle/car_camera.h"

namespace parkade {
namespace {

// Heights and offsets in metres: high enough to look over the cones and parked cars beside the
// course, near enough that the car fills a fair part of the picture.
constexpr float kStartAhead = 10, kStartSide = 6, kStartUp = 4;
constexpr float kMidSide = 9, kMidUp = 5;
constexpr float kFinishBack = 11, kFinishSide = 5, kFinishUp = 7;
constexpr float kLookAbove = 0.8f;
constexpr double kApproachSeconds = 3;

// The direction along the ground, at unit length. A flattened vector of length 0.01 or less
// (squared, 1e-4) is too short to give a direction and yields the fallback.
Vec3 Flat(Vec3 v, Vec3 fallback) {
    v.y = 0;
    return v.LengthSquared() > 1e-4f ? v.Normalized() : fallback;
}

// Needs a level direction such as Flat returns; a vertical one would make the cross product zero.
Vec3 Side(Vec3 along) { return Cross(Vec3::Up(), along).Normalized(); }

// The bay's marker, else the finish line, else nothing: where the level is won.
bool GoalOf(const GameManager& m, Vec3& out) {
    const SceneObject* level = m.level.get();
    if (!level) return false;
    for (const Parking* p : level->GetComponentsInChildren<Parking>())
        if (const SceneObject* point = p->parkingPoint.get()) {
            out = point->position();
            return true;
        }
    for (const FinishLine* f : level->GetComponentsInChildren<FinishLine>()) {
        out = f->object().position();
        return true;
    }
    return false;
}

}  // namespace

void ReplayCameras::PlaceAlong(const RunRecording& run) {
    const GameManager* m = manager.get();
    if (!m || run.track.empty()) return;
    // Points lie kTrackInterval apart, so 5 points span 4 intervals and the middle falls on the
    // third point.
    const double length = static_cast<double>(run.track.size() - 1) * kTrackInterval;
    TrackPoint start = run.track.front(), mid, end = run.track.back(), before;
    run.TrackAt(length / 2, mid);
    run.TrackAt(std::max(0.0, length - kApproachSeconds), before);
    TrackPoint midAhead;
    run.TrackAt(std::min(length, length / 2 + 1), midAhead);

    const Vec3 startAlong = Flat(start.rotation * Vec3{0, 0, 1}, Vec3{0, 0, 1});
    // The way the car moves over the next second; if it stands still there, the way it faces, and
    // failing that the start's direction.
    const Vec3 midAlong = Flat(midAhead.position - mid.position, Flat(mid.rotation * Vec3{0, 0, 1}, startAlong));
    Vec3 goal = end.position;
    // The result can be ignored: without a bay marker or finish line, goal keeps the track's last
    // position.
    GoalOf(*m, goal);
    const Vec3 approach = Flat(goal - before.position, midAlong);

    fixed_[0] = {start.position, start.position + startAlong * kStartAhead + Side(startAlong) * kStartSide +
                                     Vec3::Up() * kStartUp};
    fixed_[1] = {mid.position, mid.position + Side(midAlong) * kMidSide + Vec3::Up() * kMidUp};
    fixed_[2] = {goal, goal - approach * kFinishBack + Side(approach) * kFinishSide + Vec3::Up() * kFinishUp};
    placed_ = true;
}

int ReplayCameras::FixedFor(ReplayView view, Vec3 car) const {
    switch (view) {
        case ReplayView::Chase: return -1;
        case ReplayView::Start: return 0;
        case ReplayView::Midway: return 1;
        case ReplayView::Finish: return 2;
        case ReplayView::Auto: break;
    }
    int nearest = 0;
    // A tie keeps the earlier camera, as only a strictly smaller distance replaces it.
    for (int i = 1; i < 3; ++i)
        if (Distance(fixed_[static_cast<size_t>(i)].anchor, car) <
            Distance(fixed_[static_cast<size_t>(nearest)].anchor, car))
            nearest = i;
    return nearest;
}

void ReplayCameras::AfterFrame() {
    const ReplayControls* c = controls.get();
    GameManager* m = manager.get();
    CarCamera* chase = m ? m->carCamera.get() : nullptr;
    const SceneObject* car = m ? m->vehicle.get() : nullptr;
    if (!c || !chase || !car) return;
    const int shown = placed_ ? FixedFor(c->view, car->position()) : -1;
    if (shown < 0) {
        // Only a chase camera switched off below is switched on again; one the level itself turned
        // off stays off.
        if (chaseOff_) chase->SetEnabled(true);
        chaseOff_ = false;
        return;
    }
    if (chase->enabled()) {
        chase->SetEnabled(false);
        chaseOff_ = true;
    }
    const Vec3 eye = fixed_[static_cast<size_t>(shown)].eye;
    SceneObject& camera = chase->object();
    camera.SetPosition(eye);
    camera.SetRotation(Quat::LookRotation(car->position() + Vec3::Up() * kLookAbove - eye));
}

void ReplayCameras::Reflect(TypeBuilder<ReplayCameras>& t) {
    t.field("controls", &ReplayCameras::controls);
    t.field("manager", &ReplayCameras::manager);
}

}  // namespace parkade
