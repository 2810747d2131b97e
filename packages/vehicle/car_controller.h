#pragma once
// The package's car: a raycast-wheeled body driven by gas, brake and steering.
//
// Needs a RigidBody and colliders on its object. Wheels are placed where the four wheel objects
// are when the car is created (or, without them, from `size`), and those objects spin and steer
// with the wheels. Inputs come from every source at once (keyboard, game controller, the
// on-screen controls of the current mobile scheme) while `canControl` is set, or only from the
// override a driver program sets. The car holds still when no pedal is pressed at walking pace
// and below, so it stays where it was parked.
//
// Gears: drive (0) and reverse (1). With `autoReverse`, the brake pedal held from a standstill
// in drive backs the car up; the brake that stopped the car keeps holding it until let go.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "packages/vehicle/driver_input.h"
#include "packages/vehicle/vehicle_sound_state.h"

namespace parkade {

class RaycastVehicle;
class RigidBody;
class SceneObject;

enum class DriveType : uint8_t { FrontWheels, RearWheels, AllWheels };
std::vector<EnumName> EnumNames(DriveType);

class CarController final : public Component {
public:
    static constexpr std::string_view kTypeName = "CarController";
    static constexpr int kDrive = 0;
    static constexpr int kReverse = 1;
    static constexpr std::string_view kAudioChildName = "All Audio Sources";

    CarController();
    ~CarController() override;

    // Wheel meshes: front left, front right, rear left, rear right.
    Ref<SceneObject> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    bool canControl = true;

    // Tuning; changes after the car is created take effect through ApplyTuning().
    float mass = 1350;                      // kg
    Vec3 size{1.8f, 1.45f, 4.2f};           // body bounds, for wheels without meshes
    Vec3 centerOfMassOffset{0, -0.35f, 0};  // from the object's origin; low keeps it upright
    DriveType driveType = DriveType::RearWheels;
    float engineTorque = 2200;  // N m at the driven wheels, at the curve's peak
    float minEngineRPM = 900, maxEngineRPM = 6500;
    float maxSpeed = 140;                    // km/h in drive
    float maxReverseSpeed = 30;              // km/h in reverse
    float brakeTorque = 5000;                // N m, all wheels together
    float handbrakeTorque = 4000;            // N m, rear wheels
    float engineBraking = 0.04f;             // rolling-off deceleration, in g
    float maxSteerAngle = 36;                // degrees, at a standstill
    float highSpeedSteerAngle = 9;           // degrees, at highSpeedSteerAngleAtSpeed and up
    float highSpeedSteerAngleAtSpeed = 110;  // km/h
    float steerSpeed = 240;                  // degrees per second the front wheels turn
    float wheelRadius = 0.34f;               // m
    float rearWheelRadius = 0;               // m; 0: the same as the front wheels
    float suspensionDistance = 0.22f;        // m, unloaded length
    float suspensionFrequency = 1.7f;        // Hz, bounce of the loaded car
    float suspensionDamping = 0.45f;         // of critical
    float tyreGrip = 1.5f;
    float antiRoll = 12000;  // N per m of left/right travel difference
    bool autoReverse = true;

    void ApplyTuning();

    // Gear: kDrive or kReverse (other values are ignored).
    void SetGear(int gear);
    int gear() const { return gear_; }

    // A driver program's pedals and steering; while set, the player's inputs are ignored.
    void SetOverrideInput(float gas, float brake, float steer);
    void SetOverrideHandbrake(bool on);
    void ClearOverrideInput();
    bool hasOverrideInput() const { return override_; }

    // What the car drove on in each fixed step: the inputs, whether a driver program gave them,
    // and the gear. Kept for the steps of the latest frame that had any; a recorded attempt
    // plays back through the same steps.
    struct StepInput {
        DriverInput input;
        bool overridden = false;
        int gear = kDrive;
    };
    std::span<const StepInput> stepInputs(uint64_t frame) const {
        return frame == stepsFrame_ ? std::span<const StepInput>(steps_) : std::span<const StepInput>();
    }
    // The steps of this frame take these in turn in place of any device or program; the caller
    // keeps them alive until the frame is over.
    void PlaySteps(std::span<const StepInput> steps) {
        replay_ = steps;
        replayNext_ = 0;
    }

    // Signed speed along the car's forward axis, km/h.
    float speed() const;
    float engineRPM() const { return rpm_; }
    // The front wheels' angle now, degrees (positive to the right), and where each wheel's
    // centre sits in the car's frame as designed.
    float steerAngle() const { return steerAngle_; }
    Vec3 wheelHome(int wheel) const { return wheelHome_[static_cast<size_t>(wheel)]; }
    const DriverInput& input() const { return input_; }
    // Wheel order: front left, front right, rear left, rear right.
    const RaycastVehicle* vehicle() const { return vehicle_.get(); }
    RigidBody* body() const;
    const VehicleSoundState& sound() const { return sound_; }
    SceneObject* audioSources() const { return audio_.get(); }

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Frame() override;
    void FixedStep() override;
    void AfterFrame() override;
    void CollisionEnter(const Collision& contact) override;
    static void Reflect(TypeBuilder<CarController>& t);

private:
    void BuildWheels();
    void GatherInput();
    void KeepTuningInRange();
    void Drive(float dt);
    void ApplyAntiRoll();
    void HoldAgainstGravity();
    void UpdateSound(float throttle);
    float SteerLimit(float kmh) const;
    float WheelRadius(int wheel) const;

    std::unique_ptr<RaycastVehicle> vehicle_;
    std::array<Vec3, 4> wheelHome_{};  // wheel centres as designed, in the car's frame
    std::array<Quat, 4> wheelRest_{};  // wheel meshes' rotations in the car's frame at rest
    bool wheelsDrawn_ = true;          // false in a headless run: nobody sees the wheel meshes
    uint64_t inputFrame_ = ~0ull;      // frame whose inputs were read last
    Ref<SceneObject> audio_;
    KeyboardPedals keys_;
    DriverInput input_;
    DriverInput overrideInput_;
    bool override_ = false;
    std::vector<StepInput> steps_;
    uint64_t stepsFrame_ = ~0ull;
    std::span<const StepInput> replay_;
    size_t replayNext_ = 0;
    bool brakeHold_ = false;  // the brake stopped the car; it holds until let go
    int gear_ = kDrive;
    float steerAngle_ = 0;  // degrees, as the front wheels are now
    float rpm_ = 0;
    VehicleSoundState sound_;
};

}  // namespace parkade
