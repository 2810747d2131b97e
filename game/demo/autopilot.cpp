#include "game/demo/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/math/math_util.h"
#include "engine/physics/raycast_vehicle.h"
#include "game/demo/demo_route.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {
namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kStandstill = 0.1f;    // m/s
constexpr float kStopReach = 0.4f;     // m before a leg's end at which braking to a stop starts
constexpr float kCrawl = 0.5f;         // m/s: the least speed planned while short of a stop
constexpr float kParkApproach = 3.0f;  // m before the bay point at which the crawl starts
constexpr float kParkCrawl = 0.3f;     // m/s
constexpr float kParkSpeed = 2.0f;     // m/s at most on the bay approach
constexpr float kParkDrift = 0.25f;    // m: a held car pushed this far off the bay point re-parks
constexpr float kLost = 8.0f;          // m off the current segment: find the place on the leg again
constexpr float kRecoverDistance = 1.8f;  // m backed off when stuck
constexpr float kRecoverSeconds = 2.5f;
constexpr float kCloseEnough = 1.5f;  // m short of a leg's stop at which being held up ends the leg

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// The speed a corner of `radians` (between the directions in and out) is taken at, m/s.
float CornerSpeed(float radians) {
    return radians < 0.1f ? 1e9f : std::max(2.5f, 14.0f / (1.0f + 3.0f * radians));
}

float AngleBetween(Vec3 a, Vec3 b) {
    a = Flat(a).Normalized();
    b = Flat(b).Normalized();
    if (a.LengthSquared() == 0 || b.LengthSquared() == 0) return 0;
    return std::acos(Clamp(Dot(a, b), -1, 1));
}

}  // namespace

CarController* Autopilot::Car() const {
    return car ? car.get() : GetComponent<CarController>();
}

void Autopilot::Enabled() {
    if (!begun_) {
        Begin();
    } else if (phase_ == Phase::Driving || phase_ == Phase::Stopping) {
        Replan();
    }
}

void Autopilot::Disabled() {
    if (CarController* c = Car()) c->ClearOverrideInput();
}

void Autopilot::Begin() {
    begun_ = true;
    CarController* c = Car();
    if (!c) {
        problem_ = "there is no car to drive";
    } else if (!route) {
        problem_ = "there is no route to follow";
    } else {
        problem_ = CheckDemoRoute(*route);
    }
    if (!problem_.empty()) {
        runtime().log().Write("Autopilot on " + object().name() + ": " + problem_);
        phase_ = Phase::Holding;
        return;
    }
    // Pure pursuit steers about the rear axle: the point whose path the car's heading follows.
    rearAxle_ = {0, 0, -c->size.z * 0.3f};
    wheelBase_ = c->size.z * 0.6f;
    if (const RaycastVehicle* v = c->vehicle(); v && v->wheelCount() == 4) {
        Vec3 front = (v->setup(0).mount + v->setup(1).mount) * 0.5f;
        rearAxle_ = (v->setup(2).mount + v->setup(3).mount) * 0.5f;
        wheelBase_ = std::max(front.z - rearAxle_.z, 0.5f);
    }
    rearAxle_.y = 0;
    maxBrakeDecel_ =
        std::max(c->brakeTorque / std::max(c->wheelRadius, 0.05f) / std::max(c->mass, 1.0f), 1.0f);
    StartLeg(0, object().position());
}

void Autopilot::StartLeg(size_t first, Vec3 from) {
    const std::vector<RoutePoint>& pts = route->points;
    size_t last = first;
    while (!EndsLeg(pts, last)) ++last;
    if (first > 0) ++leg_;
    legFirst_ = first;
    legLast_ = last;
    legGear_ = pts[first].gear;
    legPoints_.clear();
    for (size_t i = first; i <= last; ++i) legPoints_.push_back(route->WorldPoint(i));
    path_.Reset(from, legPoints_.data(), legPoints_.size());

    const size_t n = path_.pointCount();
    arrival_.assign(n, 0);
    for (size_t i = 1; i + 1 < n; ++i) {
        float corner = CornerSpeed(
            AngleBetween(path_.point(i) - path_.point(i - 1), path_.point(i + 1) - path_.point(i)));
        arrival_[i] = std::min(corner, RouteSpeed(i + 1));
    }
    if (CarController* c = Car()) c->SetGear(legGear_);
    integral_ = 0;
    stuckTimer_ = 0;
    legRecoveries_ = 0;
    phase_ = Phase::Driving;
}

float Autopilot::RouteSpeed(size_t pathPoint) const {
    return route->points[legFirst_ + pathPoint - 1].speed;
}

void Autopilot::EndOfLeg() {
    const RoutePoint& end = route->points[legLast_];
    const bool lastPoint = legLast_ + 1 == route->points.size();
    if (end.wait > 0 && phase_ != Phase::Waiting && !end.park) {
        phase_ = Phase::Waiting;
        timer_ = 0;
        return;
    }
    if (lastPoint) {
        phase_ = Phase::Holding;
        return;
    }
    StartLeg(legLast_ + 1, path_.End());
}

void Autopilot::Replan() {
    path_.Replan(object().position());
    integral_ = 0;
    stuckTimer_ = 0;
}

void Autopilot::FixedStep() {
    CarController* c = Car();
    if (!c || !begun_) return;
    if (!route) {  // the route went with its level: stand still
        c->SetOverrideInput(0, 1, 0);
        return;
    }
    const float dt = runtime().time().deltaTime;
    Command cmd;
    switch (phase_) {
        case Phase::Driving:
        case Phase::Stopping:
            cmd = Drive(*c, dt);
            break;
        case Phase::Parking:
            cmd = Park(*c, dt);
            break;
        case Phase::Recovering:
            cmd = Recover(*c, dt);
            break;
        case Phase::Waiting:
            cmd = Hold();
            timer_ += dt;
            if (timer_ >= route->points[legLast_].wait) EndOfLeg();
            break;
        case Phase::Holding:
            cmd = Hold();
            if (problem_.empty() && route->points[legLast_].park &&
                Flat(path_.End() - object().position()).Length() > kParkDrift)
                phase_ = Phase::Parking;
            break;
    }
    c->SetOverrideInput(cmd.gas, cmd.brake, cmd.steer);
}

// The look-ahead is reckoned from the rear axle, which trails the car's origin going forward
// and leads it backing up; the path is measured from the origin.
float Autopilot::Reach(float lookAhead, int dir) const {
    float behind = std::fabs(rearAxle_.z);
    return std::max(dir > 0 ? lookAhead - behind : lookAhead + behind, 0.5f);
}

Autopilot::Command Autopilot::Hold() const {
    return {0, 1, lastSteer_};
}

Autopilot::Command Autopilot::Drive(CarController& c, float dt) {
    const Vec3 at = object().position();
    path_.Track(at);
    if (path_.OffPath(at) > kLost) path_.Replan(at);
    const int dir = legGear_ == RoutePoint::kReverse ? -1 : 1;
    const float v = c.speed() / 3.6f;
    const float along = v * static_cast<float>(dir);
    const float remaining = path_.Remaining();

    if (route->points[legLast_].park && remaining < kParkApproach) {
        phase_ = Phase::Parking;
        return Park(c, dt);
    }
    if (phase_ == Phase::Stopping || remaining < kStopReach) {
        phase_ = Phase::Stopping;
        if (std::fabs(v) < kStandstill) EndOfLeg();
        return Hold();
    }

    float lookAhead =
        Clamp(lookAheadMin + lookAheadTime * std::fabs(v), lookAheadMin, lookAheadMax);
    float curvature = 0;
    Command cmd;
    cmd.steer = PursuitSteer(c, path_.LookAhead(Reach(lookAhead, dir)), curvature);
    float target = PlannedSpeed();
    target = std::min(
        target, std::max(2.0f, std::sqrt(lateralAccel / std::max(std::fabs(curvature), 1e-3f))));
    SpeedLoop(target, along, dt, cmd);
    lastSteer_ = cmd.steer;
    WatchForStuck(cmd, target, along, dt);
    return cmd;
}

float Autopilot::PlannedSpeed() const {
    const size_t next = path_.segment() + 1;
    const float remaining = path_.Remaining();
    float target = RouteSpeed(next);
    for (size_t i = next; i < path_.pointCount(); ++i) {
        float d = std::max(remaining - path_.LengthFrom(i), 0.0f);
        target = std::min(target, std::sqrt(arrival_[i] * arrival_[i] + 2 * brakeDecel * d));
    }
    return std::max(target, kCrawl);
}

// Pure pursuit: the arc from the rear axle, tangent to the car's heading, through the target.
// Its curvature 2x / d^2 (x the target's sideways offset, d its distance) carries its own sign,
// so the same formula serves both gears: backing up, a target behind and to the right needs the
// wheel turned right, which swings the tail right.
float Autopilot::PursuitSteer(const CarController& c, Vec3 target, float& curvature) const {
    Vec3 local = object().InverseTransformPoint(target) - rearAxle_;
    float d2 = local.x * local.x + local.z * local.z;
    if (d2 < 0.01f) {
        curvature = 0;
        return 0;
    }
    curvature = 2 * local.x / d2;
    float angle = std::atan(curvature * wheelBase_) * kRadToDeg;
    float kmh = std::fabs(c.speed());
    float t = c.highSpeedSteerAngleAtSpeed > 0 ? Clamp01(kmh / c.highSpeedSteerAngleAtSpeed) : 1.0f;
    float limit = c.maxSteerAngle + (c.highSpeedSteerAngle - c.maxSteerAngle) * t;
    return limit > 0 ? Clamp(angle / limit, -1, 1) : 0.0f;
}

// Gas for too slow, brake only for clearly too fast: between the two the engine's own drag
// slows the car, which keeps the pedals from fighting each other.
void Autopilot::SpeedLoop(float target, float along, float dt, Command& out) {
    if (target <= 0) {
        out.gas = 0;
        out.brake = 1;
        integral_ = 0;
        return;
    }
    const float err = target - along;
    const float slack = Clamp(0.25f * target, 0.15f, 0.6f);
    if (err < -slack) {
        out.gas = 0;
        // The planned slowing as a base, so that the car keeps to the plan rather than lag it.
        out.brake = Clamp01(brakeDecel / maxBrakeDecel_ + 0.3f * (-err - slack));
        integral_ = std::max(integral_ - dt, 0.0f);
        return;
    }
    integral_ = Clamp(integral_ + err * dt, 0.0f, 2.5f);
    out.gas = Clamp01(0.05f + 0.02f * target + 0.35f * err + 0.25f * integral_);
    out.brake = 0;
}

void Autopilot::WatchForStuck(const Command& cmd, float target, float along, float dt) {
    if (target >= kParkCrawl && cmd.gas > 0.3f && std::fabs(along) < 0.2f)
        stuckTimer_ += dt;
    else
        stuckTimer_ = 0;
    if (stuckTimer_ < stuckSeconds) return;
    stuckTimer_ = 0;
    // Held up just short of a stop (a kerb, the car parked behind the gap): that is the stop.
    if (phase_ == Phase::Driving && !route->points[legLast_].park &&
        path_.Remaining() < kCloseEnough) {
        phase_ = Phase::Stopping;
        return;
    }
    // Back off the other way with the wheel turned against the way it was: in the other gear
    // that swings the nose towards where the car was trying to go.
    phase_ = Phase::Recovering;
    CarController* c = Car();
    recoveryGear_ =
        c && c->gear() == CarController::kReverse ? CarController::kDrive : CarController::kReverse;
    // Each try backs off differently and further, so that a car that is stuck the same way
    // again does not repeat itself: straight back; with the wheel against the way it was
    // turned, which swings the nose the way it was trying to go; with the wheel as it was,
    // which swings the nose away from whatever the turn ran it into.
    const int attempt = legRecoveries_++;
    recoverySteer_ = attempt % 3 == 0 ? 0.0f : (attempt % 3 == 1 ? -lastSteer_ : lastSteer_);
    recoveryDistance_ = kRecoverDistance + 0.6f * static_cast<float>(std::min(attempt, 3));
    recoveryFrom_ = object().position();
    timer_ = 0;
    integral_ = 0;
    ++recoveries_;
    if (c) c->SetGear(recoveryGear_);
}

Autopilot::Command Autopilot::Recover(CarController& c, float dt) {
    timer_ += dt;
    const float v = c.speed() / 3.6f;
    const bool far = Flat(object().position() - recoveryFrom_).Length() > recoveryDistance_;
    Command cmd;
    cmd.steer = recoverySteer_;
    if (!far && timer_ < kRecoverSeconds) {
        const int dir = recoveryGear_ == RoutePoint::kReverse ? -1 : 1;
        SpeedLoop(1.2f, v * static_cast<float>(dir), dt, cmd);
        return cmd;
    }
    cmd = Hold();
    if (std::fabs(v) < kStandstill || timer_ > 2 * kRecoverSeconds) {
        c.SetGear(legGear_);
        Replan();
        phase_ = Phase::Driving;
    }
    return cmd;
}

Autopilot::Command Autopilot::Park(CarController& c, float dt) {
    const Vec3 at = object().position();
    path_.Track(at);
    Vec3 forward = Flat(object().forward()).Normalized();
    float error = Dot(Flat(path_.End() - at), forward);  // ahead of the car: positive
    const float v = c.speed() / 3.6f;
    Command cmd;
    if (std::fabs(error) <= parkTolerance + std::fabs(v) * dt) {
        cmd = Hold();
        if (std::fabs(v) < 0.05f) phase_ = Phase::Holding;
        return cmd;
    }
    const int want = error > 0 ? 1 : -1;
    const int gear = want > 0 ? CarController::kDrive : CarController::kReverse;
    if (c.gear() != gear) {
        if (std::fabs(v) > 0.15f) return Hold();
        c.SetGear(gear);
        integral_ = 0;
    }
    // Going the leg's way, keep pursuing along the bay's axis; putting right an overshoot, go
    // straight back.
    const int legDir = legGear_ == RoutePoint::kReverse ? -1 : 1;
    if (want == legDir) {
        float lookAhead = Reach(lookAheadMin, legDir);
        float curvature = 0;
        cmd.steer = PursuitSteer(c, path_.LookAhead(lookAhead), curvature);
    }
    float target = Clamp(0.9f * std::fabs(error), kParkCrawl,
                         std::min(kParkSpeed, RouteSpeed(path_.pointCount() - 1)));
    target = std::min(target, std::max(kParkCrawl, std::sqrt(2 * brakeDecel * std::fabs(error))));
    SpeedLoop(target, v * static_cast<float>(want), dt, cmd);
    lastSteer_ = cmd.steer;
    WatchForStuck(cmd, target, v * static_cast<float>(want), dt);
    return cmd;
}

std::string Autopilot::Describe() const {
    if (!problem_.empty()) return "autopilot: " + problem_;
    static constexpr const char* kPhases[] = {"driving", "stopping", "waiting",
                                              "parking", "holding",  "backing off"};
    size_t legs = 0;
    if (route)
        for (size_t i = 0; i < route->points.size(); ++i) legs += EndsLeg(route->points, i) ? 1 : 0;
    const Vec3 at = object().position();
    char text[160];
    std::snprintf(text, sizeof text,
                  "autopilot %s on leg %zu of %zu at (%.1f, %.1f), %d tries after being stuck",
                  kPhases[static_cast<size_t>(phase_)], leg_ + 1, legs, at.x, at.z, recoveries_);
    return text;
}

void Autopilot::Reflect(TypeBuilder<Autopilot>& t) {
    t.field("route", &Autopilot::route);
    t.field("car", &Autopilot::car);
    t.field("brakeDecel", &Autopilot::brakeDecel);
    t.field("lateralAccel", &Autopilot::lateralAccel);
    t.field("lookAheadMin", &Autopilot::lookAheadMin);
    t.field("lookAheadTime", &Autopilot::lookAheadTime);
    t.field("lookAheadMax", &Autopilot::lookAheadMax);
    t.field("parkTolerance", &Autopilot::parkTolerance);
    t.field("stuckSeconds", &Autopilot::stuckSeconds);
}

}  // namespace parkade
