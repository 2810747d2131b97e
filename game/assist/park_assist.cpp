/*
 * Predicts where the car will roll and measures the free space at its corners, then shows both
 * through ground marks, lights, beeps and a bay hint. FirstFrame creates the marks and hides
 * everything. Frame then waits until FindCar has found the car and measured its wheels and body
 * box, data which the marks and the sensors both work from. Whenever the assist is off, the game
 * is paused or ended, or the car is too fast, Frame hides the display and skips the rest.
 */
#include "game/assist/park_assist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/graphics/graphics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "game/level/game_manager.h"
#include "game/level/parking.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {
namespace {

// One metre past the sensor range, so a clear corner fails every `<= kSensorRange` test without a
// separate flag.
constexpr float kClear = ParkAssist::kSensorRange + 1;
constexpr float kBayHintRange = 8;     // m from the bay's middle
constexpr float kManoeuvringKmh = 20;  // faster than this the car is driving, not parking
constexpr Color kNearLight{0.95f, 0.2f, 0.15f, 1}, kCloseLight{1, 0.7f, 0.1f, 1},
    kClearLight{0.3f, 0.85f, 0.35f, 1};

// The parking bay of the level in play, if it has one.
SceneObject* FindBay(SceneObject& level) {
    // The search goes depth first and checks an object before its children. A Parking without a
    // parkingPoint gives null, and the caller then carries on with the next sibling.
    if (Parking* p = level.GetComponent<Parking>()) return p->parkingPoint.get();
    for (size_t i = 0; i < level.childCount(); ++i)
        if (SceneObject* bay = FindBay(*level.child(i))) return bay;
    return nullptr;
}

}  // namespace

void ParkAssist::FirstFrame() {
    // This order must match the corners array in Sense, which uses one index for corner, light and
    // distance.
    lights_ = {frontLeft, frontRight, rearLeft, rearRight};
    // The marks live in the world, not on the car: the path is where the car is going.
    auto addMark = [&](Vec3 scale, const std::string& material) {
        SceneObject& mark = object().AddChild("Mark");
        mark.SetLocalScale(scale);
        auto& shape = mark.AddComponent<MeshRenderer>();
        shape.mesh = MeshName{"plane"};
        shape.material = MaterialName{material};
        shape.castShadows = false;
        return Ref<SceneObject>(mark);
    };
    for (auto& mark : marks_) mark = addMark({0.24f, 1, 0.34f}, markMaterial);
    for (auto& mark : sweep_) mark = addMark({0.1f, 1, 0.2f}, sweepMaterial);
    // With nothing stored the default of 1 leaves the assist on. The preference is read here only,
    // so a later change has no effect on this instance's on_.
    on_ = runtime().prefs().GetInt(kPrefKey, 1) != 0;
    distances_.fill(kClear);
    // showing_ starts as true, so this call gets past the early return in Show and really hides
    // things. It has to follow the creation of the marks, or they would stay visible.
    Show(false);
}

// Returns false until the manager has a car, so Frame simply tries again. Once car_ is set the
// measuring is skipped, and geometry and box keep their first values.
bool ParkAssist::FindCar() {
    if (car_) return true;
    GameManager* m = manager.get();
    CarController* car = m ? m->carControllerV3.get() : nullptr;
    if (!car) return false;
    car_ = car;
    const Vec3 rl = car->wheelHome(2), rr = car->wheelHome(3), fl = car->wheelHome(0);
    geometry_.rearAxle = (rl + rr) * 0.5f;
    // Predicted points inherit this height, so lowering it by the wheel radius puts the marks on
    // the road instead of at hub level.
    geometry_.rearAxle.y -= car->wheelRadius;  // on the ground
    geometry_.wheelBase = fl.z - geometry_.rearAxle.z;
    geometry_.trackWidth = std::fabs(rr.x - rl.x);
    // The body: every solid box on the car's own object.
    boxMin_ = Vec3{1, 1, 1} * std::numeric_limits<float>::max();
    // The inverted limits let the first box replace both ends. If no box turns up, min stays above
    // max, which is what the test after the loop looks for.
    boxMax_ = boxMin_ * -1.0f;
    const SceneObject& self = car->object();
    for (size_t i = 0; i < self.componentCount(); ++i) {
        const auto* box = dynamic_cast<const BoxCollider*>(self.component(i));
        if (!box || box->isTrigger()) continue;
        const Vec3 lo = box->center() - box->size() * 0.5f, hi = box->center() + box->size() * 0.5f;
        boxMin_ = {std::min(boxMin_.x, lo.x), std::min(boxMin_.y, lo.y), std::min(boxMin_.z, lo.z)};
        boxMax_ = {std::max(boxMax_.x, hi.x), std::max(boxMax_.y, hi.y), std::max(boxMax_.z, hi.z)};
    }
    if (boxMin_.x > boxMax_.x) {  // no box: the wheels' footprint
        // Spans from the back edge of the rear wheels to the front edge of the front wheels, with
        // no height.
        boxMin_ = {rl.x, 0, rl.z - car->wheelRadius};
        boxMax_ = {rr.x, 0, fl.z + car->wheelRadius};
    }
    if (m->level) bay_ = FindBay(*m->level);
    return true;
}

void ParkAssist::Show(bool on) {
    // Acting only on a change matters: Sense and HintBay switch single lights, the panel and the
    // text each frame, and a repeated Show(true) would turn them all back on.
    if (on == showing_) return;
    showing_ = on;
    for (auto& mark : marks_)
        if (SceneObject* o = mark.get()) o->SetActive(on);
    for (auto& mark : sweep_)
        if (SceneObject* o = mark.get()) o->SetActive(on);
    for (auto& light : lights_)
        if (Image* i = light.get()) i->object().SetActive(on);
    if (Text* t = bayHint.get()) t->object().SetActive(on);
    if (SceneObject* panel = sensorPanel.get()) panel->SetActive(on);
}

void ParkAssist::Frame() {
    const GameManager* m = manager.get();
    // The order of the tests counts: car_ may be used for the speed only after FindCar has
    // returned true.
    const bool play = on_ && m && !m->hasEnded() && !m->gamePause && FindCar() &&
                      std::fabs(car_->speed()) < kManoeuvringKmh;
    Show(play);
    if (!play) return;
    const CarController& car = *car_;
    PlaceMarks(car);
    Sense(car);
    HintBay();
}

void ParkAssist::PlaceMarks(const CarController& car) {
    const SceneObject& body = car.object();
    const bool reverse = car.gear() == CarController::kReverse;
    const float direction = reverse ? -1.0f : 1.0f;
    const float steer = car.steerAngle();
    // The tracks are drawn from the bumper on, where the driver can see them.
    const float bumper = reverse ? geometry_.rearAxle.z - boxMin_.z : boxMax_.z - geometry_.rearAxle.z;
    for (int track = 0; track < 2; ++track)
        for (int i = 0; i < kMarksPerTrack; ++i) {
            SceneObject* mark = marks_[static_cast<size_t>(track * kMarksPerTrack + i)].get();
            if (!mark) continue;
            // Distances are counted from the rear axle, with the bumper's offset added. Reversing
            // with the bumper 0.7 m behind the axle, the marks run from -1.2 m to -6.7 m.
            const float along = direction * (bumper + kMarkSpacing * static_cast<float>(i + 1));
            const PathPoint p = PredictRearAxle(geometry_, steer, along, track == 0 ? -1.0f : 1.0f);
            mark->SetPosition(body.TransformPoint(p.position + Vec3{0, 0.03f, 0}));
            // The heading is relative to the car, so the body's rotation comes first in the
            // product.
            mark->SetRotation(body.rotation() * p.heading);
        }
    // The front corners from where they are now: the outer one is what clips a post in a turn.
    // Their marks fall between the wheels' marks, which they cover when the car runs straight.
    for (int corner = 0; corner < 2; ++corner)
        for (int i = 0; i < kSweepMarks; ++i) {
            SceneObject* mark = sweep_[static_cast<size_t>(corner * kSweepMarks + i)].get();
            if (!mark) continue;
            // Half a step of offset gives 0.25, 0.75 and so on up to 5.75 m of axle travel.
            const float along = direction * kSweepSpacing * (static_cast<float>(i) + 0.5f);
            const PathPoint p =
                PredictCarPoint(geometry_, steer, along, frontCorner(corner == 0 ? -1.0f : 1.0f));
            // Half a centimetre above the wheel marks, so the two sets don't lie in the same plane
            // where they cross.
            mark->SetPosition(body.TransformPoint(p.position + Vec3{0, 0.035f, 0}));
            mark->SetRotation(body.rotation() * p.heading);
        }
}

void ParkAssist::Sense(const CarController& car) {
    Scene* scene = object().scene();
    PhysicsWorld* world = scene ? PhysicsWorld::Find(*scene) : nullptr;
    // Without a physics world the distances and lights keep their last state.
    if (!world) return;
    const SceneObject& body = car.object();
    const float y = (boxMin_.y + boxMax_.y) * 0.5f;
    // Front pair first and left before right; the tests on c below derive each corner's directions
    // from this order.
    const Vec3 corners[4] = {{boxMin_.x, y, boxMax_.z},
                             {boxMax_.x, y, boxMax_.z},
                             {boxMin_.x, y, boxMin_.z},
                             {boxMax_.x, y, boxMin_.z}};
    float nearest = kClear;
    for (size_t c = 0; c < 4; ++c) {
        const float ahead = c < 2 ? 1.0f : -1.0f;
        const float outward = (c % 2 == 0) ? -1.0f : 1.0f;
        // Straight on and angled out: a post beside the corner counts as well as a wall ahead.
        const Vec3 directions[2] = {{0, 0, ahead}, {outward * 0.5f, 0, ahead * 0.87f}};
        float d = kClear;
        // The slanted ray points about 30 degrees outward and is close to unit length. The shorter
        // hit of the two counts, and d stays at kClear if both miss.
        for (const Vec3& local : directions) {
            RaycastHit hit;
            if (world->Raycast(body.TransformPoint(corners[c]), body.rotation() * local,
                               kSensorRange, hit, PhysicsLayer::kSolid, car.body()))
                d = std::min(d, hit.distance);
        }
        distances_[c] = d;
        nearest = std::min(nearest, d);
        // The corners' lights; the car between them shows only while something is near.
        if (Image* light = lights_[c].get()) {
            light->object().SetActive(d <= kSensorRange);
            // The limits are exclusive: 0.39 m is red, 0.4 m already amber, and 1.0 m green.
            light->color = d < kRed ? kNearLight : d < kAmber ? kCloseLight : kClearLight;
        }
    }
    if (SceneObject* panel = sensorPanel.get()) panel->SetActive(nearest <= kSensorRange);
    Beep(nearest, std::fabs(car.speed()));
}

void ParkAssist::Beep(float nearest, float speedKmh) {
    // Time is counted during silence too, so the first beep sounds as soon as something comes
    // close enough.
    sinceBeep_ += runtime().time().deltaTime;
    if (nearest > kSensorRange * 0.6f || speedKmh > kManoeuvringKmh) return;
    // From one beep a second at the edge down to a near-continuous chirp.
    const double every = 0.08 + 0.5 * std::clamp(nearest / (kSensorRange * 0.6f), 0.0f, 1.0f);
    // The wait in seconds shrinks with distance: 0.58 at 1.5 m, 0.33 at 0.75 m and 0.08 at
    // contact.
    if (sinceBeep_ < every) return;
    sinceBeep_ = 0;
    if (AudioSource* source = beep.get()) source->PlayOneShot();
}

// Uses car_ unchecked, so it may run only after FindCar has succeeded, as Frame ensures.
void ParkAssist::HintBay() {
    Text* text = bayHint.get();
    const SceneObject* bay = bay_.get();
    if (!text) return;
    const SceneObject& body = car_->object();
    if (!bay || Distance(bay->position(), body.position()) > kBayHintRange) {
        text->object().SetActive(false);
        return;
    }
    text->object().SetActive(true);
    // Off the middle across the bay, and turned from its length (either way round counts).
    const Vec3 offset = bay->InverseTransformPoint(body.position());
    const Vec3 along = bay->rotation().Inverse() * body.forward();
    float turned = std::atan2(along.x, along.z) * 57.2957795f;
    // Folds the angle into -90 to 90, so a car parked the other way round at 170 degrees counts as
    // -10.
    if (turned > 90) turned -= 180;
    if (turned < -90) turned += 180;
    char line[64];
    const float side = offset.x;
    // Within 15 cm and 3 degrees counts as square. Otherwise an offset of 0.42 and a turn of 12
    // degrees read "< MOVE 0.4 m   TURNED 12°".
    if (std::fabs(side) < 0.15f && std::fabs(turned) < 3)
        std::snprintf(line, sizeof line, "SQUARE IN THE BAY");
    else
        std::snprintf(line, sizeof line, "%s %.1f m   TURNED %.0f\xC2\xB0", side > 0 ? "< MOVE" : "MOVE >",
                      std::fabs(side), std::fabs(turned));
    // The label is touched only when the wording changes, not on every frame.
    if (hint_ != line) {
        hint_ = line;
        text->SetText(hint_);
    }
}

// Covers the members the scene sets; car_, the marks and the measurements are left out because
// they are filled at run time.
void ParkAssist::Reflect(TypeBuilder<ParkAssist>& t) {
    t.field("manager", &ParkAssist::manager);
    t.field("frontLeft", &ParkAssist::frontLeft);
    t.field("frontRight", &ParkAssist::frontRight);
    t.field("rearLeft", &ParkAssist::rearLeft);
    t.field("rearRight", &ParkAssist::rearRight);
    t.field("sensorPanel", &ParkAssist::sensorPanel);
    t.field("bayHint", &ParkAssist::bayHint);
    t.field("beep", &ParkAssist::beep);
    t.field("markMaterial", &ParkAssist::markMaterial);
    t.field("sweepMaterial", &ParkAssist::sweepMaterial);
}

}  // namespace parkade
