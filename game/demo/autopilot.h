#pragma once
// The self-play driver: follows a DemoRoute with the car it sits on, through the car's own
// inputs only (gas, brake, steering and the gear), and holds the car still in the bay at the end.
//
// Steering is pure pursuit from the rear axle towards a point on the route ahead, the look-ahead
// shrinking at low speed. Speed follows each point's target, slowed for corners and for the stop
// at the end of each leg (a gear change, a wait, the end); the gas and brake come from a speed
// loop with an integral term, so ramps need no tuning. The bay point is approached at a crawl
// along the car's own axis, backing up if it overshoots, and then held with the brake.
//
// It copes with the car not doing as told: passing a point moves on to the next one, a car far off
// the route finds its place on the leg again, and a car that stands still against its pedals backs
// off a little (the other gear, the wheel turned the other way) and tries again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/demo/leg_path.h"

namespace parkade {

class CarController;
class DemoRoute;

class Autopilot : public Component {
public:
    static constexpr std::string_view kTypeName = "Autopilot";

    enum class Phase : uint8_t {
        Driving,     // along a leg
        Stopping,    // at the end of a leg, braking to a standstill
        Waiting,     // standing at a point for its wait
        Parking,     // the last metres to the bay point
        Holding,     // parked (or at the route's end): brake held
        Recovering,  // backing off from where it was stuck
    };

    Ref<DemoRoute> route;
    Ref<CarController> car;  // empty: the controller on this object

    // Tuning, in SI units.
    float brakeDecel = 2.5f;      // m/s^2 planned for slowing down
    float lateralAccel = 3.5f;    // m/s^2 allowed in corners
    float lookAheadMin = 2.5f;    // m from the rear axle, at a standstill
    float lookAheadTime = 0.55f;  // s of travel added to the look-ahead
    float lookAheadMax = 9.0f;    // m
    float parkTolerance = 0.03f;  // m along the car's axis from the bay point
    float stuckSeconds = 1.5f;    // standing still against the pedals this long means stuck

    Phase phase() const { return phase_; }
    size_t leg() const { return leg_; }
    int recoveries() const { return recoveries_; }
    // The route's problem, or empty (the route is checked when the autopilot starts).
    const std::string& problem() const { return problem_; }
    // Where it is and what it does, for a level that was not won: "parking on leg 2 of 2 at
    // (3.1, 40.2), 4 tries after being stuck".
    std::string Describe() const;

    void Enabled() override;
    void Disabled() override;
    void FixedStep() override;

    static void Reflect(TypeBuilder<Autopilot>& t);

private:
    struct Command {
        float gas = 0, brake = 0, steer = 0;
    };
    CarController* Car() const;
    void Begin();
    void StartLeg(size_t leg, Vec3 from);
    void EndOfLeg();
    void Replan();
    Command Drive(CarController& c, float dt);
    Command Park(CarController& c, float dt);
    Command Recover(CarController& c, float dt);
    Command Hold() const;
    float PlannedSpeed() const;
    float RouteSpeed(size_t pathPoint) const;
    float Reach(float lookAhead, int dir) const;
    float PursuitSteer(const CarController& c, Vec3 target, float& curvature) const;
    void SpeedLoop(float target, float along, float dt, Command& out);
    void WatchForStuck(const Command& cmd, float target, float along, float dt);

    Phase phase_ = Phase::Driving;
    LegPath path_;
    size_t leg_ = 0, legFirst_ = 0, legLast_ = 0;  // route point range of the current leg
    int legGear_ = 0;
    std::vector<Vec3> legPoints_;
    std::vector<float> arrival_;  // per path point: the speed to pass it at (0 at the leg's end)
    Vec3 rearAxle_;               // car frame
    float wheelBase_ = 2.5f;
    float maxBrakeDecel_ = 10;  // m/s^2 at full brake
    float integral_ = 0;
    float timer_ = 0;  // seconds in the current wait or recovery
    float stuckTimer_ = 0;
    float lastSteer_ = 0;
    int recoveryGear_ = 0;
    float recoverySteer_ = 0;
    float recoveryDistance_ = 0;
    int legRecoveries_ = 0;
    Vec3 recoveryFrom_;
    int recoveries_ = 0;
    bool begun_ = false;
    std::string problem_;
};

}  // namespace parkade
