#include "packages/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/math/math_util.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "packages/vehicle/controller_settings.h"
#include "packages/vehicle/engine_curve.h"

namespace parkade {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr int kWheels = 4;  // front left, front right, rear left, rear right
// Faster than this (m/s) the car counts as moving for the pedals' meaning.
constexpr float kMoving = 0.5f;
// A pedal below this counts as let go (a game controller's trigger never rests at exactly 0).
constexpr float kLetGo = 0.1f;
// Slower than this with no throttle, the brakes hold the car where it is.
constexpr float kHoldBelow = 0.6f;

bool IsFront(int wheel) {
    return wheel < 2;
}
bool IsLeft(int wheel) {
    return wheel % 2 == 0;
}

}  // namespace

std::vector<EnumName> EnumNames(DriveType) {
    return {{"FrontWheels", 0}, {"RearWheels", 1}, {"AllWheels", 2}};
}

CarController::CarController() = default;
CarController::~CarController() = default;

RigidBody* CarController::body() const {
    return GetComponent<RigidBody>();
}

float CarController::speed() const {
    const RigidBody* rb = body();
    return rb ? Dot(rb->velocity(), object().forward()) * 3.6f : 0.0f;
}

// Scenes and the driver can set any finite value; the car is built and driven only from values
// that simulate (a car of 0 kg is flung kilometres by its own springs, a spring at 3.4e38 Hz
// turns its position into NaN, an engine of 3.4e38 N m its speed into infinity).
void CarController::KeepTuningInRange() {
    mass = std::clamp(mass, 10.0f, 100000.0f);
    for (float* v : {&size.x, &size.y, &size.z}) *v = std::clamp(std::fabs(*v), 0.1f, 50.0f);
    for (float* v : {&centerOfMassOffset.x, &centerOfMassOffset.y, &centerOfMassOffset.z})
        *v = std::clamp(*v, -10.0f, 10.0f);
    wheelRadius = std::clamp(wheelRadius, 0.05f, 3.0f);
    rearWheelRadius = std::clamp(rearWheelRadius, 0.0f, 3.0f);
    suspensionDistance = std::clamp(suspensionDistance, 0.05f, 3.0f);
    suspensionFrequency = std::clamp(suspensionFrequency, 0.3f, 20.0f);
    suspensionDamping = std::clamp(suspensionDamping, 0.0f, 5.0f);
    tyreGrip = std::clamp(tyreGrip, 0.0f, 10.0f);
    antiRoll = std::clamp(antiRoll, 0.0f, 1.0e6f);
    for (float* torque : {&engineTorque, &brakeTorque, &handbrakeTorque})
        *torque = std::clamp(*torque, 0.0f, 1.0e6f);
    engineBraking = std::clamp(engineBraking, 0.0f, 2.0f);
    for (float* kmh : {&maxSpeed, &maxReverseSpeed, &highSpeedSteerAngleAtSpeed})
        *kmh = std::clamp(*kmh, 0.0f, 1000.0f);
    for (float* rpm : {&minEngineRPM, &maxEngineRPM}) *rpm = std::clamp(*rpm, 0.0f, 100000.0f);
    for (float* degrees : {&maxSteerAngle, &highSpeedSteerAngle})
        *degrees = std::clamp(*degrees, 0.0f, 80.0f);
    steerSpeed = std::clamp(steerSpeed, 0.0f, 10000.0f);
}

void CarController::Created() {
    KeepTuningInRange();
    const SceneGraphics* graphics = runtime().System<SceneGraphics>();
    wheelsDrawn_ = !graphics || graphics->drawn;
    SceneObject* audio = object().FindChild(kAudioChildName);
    audio_ = Ref<SceneObject>(audio ? audio : &object().AddChild(std::string(kAudioChildName)));
    if (!body()) object().AddComponent<RigidBody>();
    const std::array<Ref<SceneObject>, kWheels> meshes{frontLeftWheel, frontRightWheel,
                                                       rearLeftWheel, rearRightWheel};
    Quat toCar = object().rotation().Inverse();
    for (int i = 0; i < kWheels; ++i) {
        if (SceneObject* w = meshes[static_cast<size_t>(i)].get()) {
            wheelHome_[static_cast<size_t>(i)] = object().InverseTransformPoint(w->position());
            wheelRest_[static_cast<size_t>(i)] = (toCar * w->rotation()).Normalized();
        } else {
            float r = WheelRadius(i);
            float x = size.x * 0.5f - r * 0.5f;
            float z = size.z * 0.5f - r * 2.0f;
            wheelHome_[static_cast<size_t>(i)] = {IsLeft(i) ? -x : x, -size.y * 0.5f + r * 0.5f,
                                                  IsFront(i) ? z : -z};
        }
    }
    BuildWheels();
}

void CarController::BuildWheels() {
    RigidBody* rb = body();
    if (!rb) return;
    bool wasAttached = vehicle_ && vehicle_->attached();
    vehicle_ = std::make_unique<RaycastVehicle>(*rb);
    // Springs per kilogram of the whole car, four wheels sharing the load: the loaded car
    // bounces at suspensionFrequency, damped at suspensionDamping of critical.
    float omega = 2 * std::numbers::pi_v<float> * std::max(suspensionFrequency, 0.3f);
    float stiffness = omega * omega / kWheels;
    float damping = 2 * suspensionDamping * omega / kWheels;
    float rest = std::max(suspensionDistance, 0.05f);
    // Mounted so that, loaded, each wheel sits where its mesh was designed to be.
    float sag = std::min(kGravity / (omega * omega), rest * 0.8f);
    for (int i = 0; i < kWheels; ++i) {
        WheelSetup s;
        s.mount = wheelHome_[static_cast<size_t>(i)] + Vec3::Up() * (rest - sag);
        s.radius = WheelRadius(i);
        s.restLength = rest;
        s.maxTravel = rest * 0.95f;
        s.stiffness = stiffness;
        s.dampingCompression = damping;
        s.dampingRelaxation = damping * 1.3f;
        s.grip = tyreGrip;
        s.rollInfluence = 0.08f;
        s.maxSuspensionForce = mass * kGravity * 4;
        s.front = IsFront(i);
        vehicle_->AddWheel(s);
    }
    if (wasAttached) vehicle_->Attach();
}

void CarController::ApplyTuning() {
    KeepTuningInRange();
    if (RigidBody* rb = body(); rb && isActiveAndEnabled()) {
        rb->SetMass(mass);
        rb->SetCenterOfMass(centerOfMassOffset);
    }
    BuildWheels();
}

void CarController::Enabled() {
    RigidBody* rb = body();
    if (!rb || !vehicle_) return;
    rb->SetMass(mass);
    rb->SetCenterOfMass(centerOfMassOffset);
    rb->SetSleepingAllowed(false);  // a parked player car must still answer the pedals
    vehicle_->Attach();
    keys_.Reset();
    brakeHold_ = false;
    if (canControl) runtime().GetService<ControllerSettings>().RegisterPlayerCar(*this);
}

void CarController::Disabled() {
    if (vehicle_) vehicle_->Detach();
    runtime().GetService<ControllerSettings>().UnregisterPlayerCar(*this);
}

void CarController::SetGear(int g) {
    if (g == kDrive || g == kReverse) gear_ = g;
}

void CarController::SetOverrideInput(float gas, float brake, float steer) {
    override_ = true;
    overrideInput_.gas = Clamp01(gas);
    overrideInput_.brake = Clamp01(brake);
    overrideInput_.steer = Clamp(steer, -1, 1);
    input_ = overrideInput_;
}

void CarController::SetOverrideHandbrake(bool on) {
    overrideInput_.handbrake = on;
    if (override_) input_.handbrake = on;
}

void CarController::ClearOverrideInput() {
    override_ = false;
    overrideInput_ = {};
    input_ = {};
    inputFrame_ = ~0ull;
}

void CarController::GatherInput() {
    // Once per frame, in real time: key ramps feel the same in slow motion.
    const Runtime& rt = runtime();
    if (inputFrame_ == rt.time().frameCount) return;
    inputFrame_ = rt.time().frameCount;
    if (override_) {
        input_ = overrideInput_;
        return;
    }
    if (!canControl) {
        input_ = {};
        return;
    }
    Runtime& r = runtime();
    const Input& in = r.input();
    const ControllerSettings& settings = runtime().GetService<ControllerSettings>();
    const InputBindings& bindings = r.GetService<InputBindings>();
    DriverInput keys = keys_.Update(in, bindings, settings, rt.time().unscaledDeltaTime);
    input_ = Combine(Combine(keys, GamepadInput(in, bindings, settings)),
                     MobileInput(settings, settings.buttons(), in));
}

void CarController::Frame() {
    GatherInput();
}

void CarController::FixedStep() {
    KeepTuningInRange();  // the values each step reads may have been set since the last one
    GatherInput();
    if (replayNext_ < replay_.size()) {
        const StepInput& step = replay_[replayNext_++];
        override_ = step.overridden;
        if (override_) overrideInput_ = step.input;
        input_ = step.input;
        gear_ = step.gear;
    }
    const uint64_t frame = runtime().time().frameCount;
    if (stepsFrame_ != frame) {
        stepsFrame_ = frame;
        steps_.clear();
    }
    steps_.push_back({input_, override_, gear_});
    Drive(runtime().time().deltaTime);
}

float CarController::WheelRadius(int wheel) const {
    float r = !IsFront(wheel) && rearWheelRadius > 0 ? rearWheelRadius : wheelRadius;
    return std::max(r, 0.05f);
}

float CarController::SteerLimit(float kmh) const {
    float t = highSpeedSteerAngleAtSpeed > 0 ? Clamp01(std::fabs(kmh) / highSpeedSteerAngleAtSpeed)
                                             : 1.0f;
    return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
}

void CarController::Drive(float dt) {
    RigidBody* rb = body();
    if (!rb || !vehicle_ || rb->isKinematic()) return;
    const float v = Dot(rb->velocity(), object().forward());  // m/s, forward positive
    const DriverInput& in = input_;
    const int gearDir = gear_ == kReverse ? -1 : 1;
    const float along = v * static_cast<float>(gearDir);
    int dir = gearDir;
    float throttle = 0, brake = 0;
    if (override_ || !autoReverse) {
        throttle = in.gas;
        brake = in.brake;
    } else if (in.brake > 0 && (in.gas == 0 || along > kMoving)) {
        // The brake pedal stops the car; pressed again from a standstill in drive, it backs up.
        if (along > kMoving) brakeHold_ = true;
        if (brakeHold_ || gear_ == kReverse || in.brake < kLetGo) {
            brake = in.brake;
        } else {
            dir = -gearDir;
            throttle = in.brake;
        }
    } else if (in.gas > 0) {
        // Gas while still rolling back under the brake pedal stops the car first.
        if (along < -kMoving)
            brake = in.gas;
        else
            throttle = in.gas;
    }
    if (in.brake < kLetGo) brakeHold_ = false;

    const float limit = (dir > 0 ? maxSpeed : maxReverseSpeed) / 3.6f;
    const float towards = v * static_cast<float>(dir);
    // Fade the throttle over the last metre per second below the limit.
    throttle *= Clamp01(limit - towards);
    if (throttle == 0 && std::fabs(v) < kHoldBelow) brake = 1;  // parked: no creeping
    const float rpmFraction = limit > 0 ? Clamp01(std::fabs(v) / limit) : 0;
    rpm_ = minEngineRPM + (maxEngineRPM - minEngineRPM) * rpmFraction;

    // Torques are shared between the wheels and turned into forces at each wheel's radius.
    const float engine =
        static_cast<float>(dir) * engineTorque * EngineTorqueFactor(rpmFraction) * throttle;
    const float rolling = throttle == 0 ? engineBraking * mass * kGravity / kWheels : 0.0f;
    const int driven = driveType == DriveType::AllWheels ? 4 : 2;
    for (int i = 0; i < kWheels; ++i) {
        const float radius = WheelRadius(i);
        bool isDriven = driveType == DriveType::AllWheels ||
                        (driveType == DriveType::FrontWheels) == IsFront(i);
        float e = isDriven ? engine / static_cast<float>(driven) / radius : 0.0f;
        float b = brake * brakeTorque / kWheels / radius + rolling;
        float grip = tyreGrip;
        if (in.handbrake && !IsFront(i)) {
            e = 0;
            b += handbrakeTorque / 2 / radius;
            grip *= 0.6f;  // the locked rear lets go first: the car can be swung round
        }
        vehicle_->SetEngineForce(i, e);
        vehicle_->SetBrakeForce(i, b);
        vehicle_->SetGrip(i, grip);
    }

    float target = in.steer * SteerLimit(v * 3.6f);
    steerAngle_ = MoveTowards(steerAngle_, target, steerSpeed * dt);
    vehicle_->SetSteering(0, steerAngle_ * kDegToRad);
    vehicle_->SetSteering(1, steerAngle_ * kDegToRad);

    if (throttle == 0 && std::fabs(v) < kHoldBelow) HoldAgainstGravity();
    ApplyAntiRoll();
    UpdateSound(throttle);
}

void CarController::HoldAgainstGravity() {
    // The wheels' grip acts after the step has moved the car, so on its own it lets gravity
    // pull a braked car a little down any slope every step. Braked wheels grip before that:
    // the pull along the ground is cancelled as a force, as far as the brakes can hold.
    int grounded = 0;
    for (int i = 0; i < kWheels; ++i) grounded += vehicle_->wheel(i).inContact ? 1 : 0;
    if (grounded < 3) return;
    RigidBody* rb = body();
    Vec3 up = object().up();
    Vec3 g{0, -kGravity, 0};
    Vec3 along = g - up * Dot(g, up);
    Vec3 hold = along * -rb->mass();
    float most = brakeTorque / std::max(WheelRadius(0), WheelRadius(2));
    float need = hold.Length();
    if (need > most) hold = hold * (most / need);
    rb->AddForce(hold);
}

void CarController::ApplyAntiRoll() {
    // A bar across each axle: the wheel that hangs lower is pulled down, its partner pushed up.
    RigidBody* rb = body();
    Vec3 up = object().up();
    const Mat4 toWorld = object().localToWorld();  // once for the four wheels
    for (int left : {0, 2}) {
        const WheelState& l = vehicle_->wheel(left);
        const WheelState& r = vehicle_->wheel(left + 1);
        float rest = vehicle_->setup(left).restLength;
        float travelL = l.inContact ? l.suspensionLength : rest;
        float travelR = r.inContact ? r.suspensionLength : rest;
        float force = (travelL - travelR) * antiRoll;
        if (l.inContact) rb->AddForceAtPosition(up * -force, toWorld.TransformPoint(l.center));
        if (r.inContact) rb->AddForceAtPosition(up * force, toWorld.TransformPoint(r.center));
    }
}

void CarController::UpdateSound(float throttle) {
    sound_.audible = audio_ && audio_->activeInHierarchy();
    float rpmFraction =
        maxEngineRPM > minEngineRPM ? (rpm_ - minEngineRPM) / (maxEngineRPM - minEngineRPM) : 0;
    sound_.enginePitch = 1 + 1.5f * rpmFraction;
    sound_.engineVolume = Clamp01(0.35f + 0.45f * throttle + 0.2f * rpmFraction);
    float slide = 0;
    for (int i = 0; i < kWheels; ++i) {
        const WheelState& w = vehicle_->wheel(i);
        if (w.inContact) slide = std::max(slide, 1 - w.skid);
    }
    sound_.skidVolume = std::fabs(speed()) > 5 ? Clamp01(slide * 2) : 0.0f;
}

void CarController::AfterFrame() {
    if (!vehicle_ || !wheelsDrawn_) return;
    const std::array<Ref<SceneObject>, kWheels> meshes{frontLeftWheel, frontRightWheel,
                                                       rearLeftWheel, rearRightWheel};
    Quat carRotation = object().rotation();
    for (int i = 0; i < kWheels; ++i) {
        SceneObject* mesh = meshes[static_cast<size_t>(i)].get();
        if (!mesh) continue;
        const WheelState& w = vehicle_->wheel(i);
        Quat turn = Quat::AngleAxis(w.steering * kRadToDeg, Vec3::Up()) *
                    Quat::AngleAxis(std::fmod(w.spin, 2 * std::numbers::pi_v<float>) * kRadToDeg,
                                    Vec3::Right());
        // A wheel mesh is normally the car's own child: placed in the car's frame directly, not
        // through the world and back.
        if (mesh->parent() == &object()) {
            mesh->SetLocalPosition(w.center);
            mesh->SetLocalRotation((turn * wheelRest_[static_cast<size_t>(i)]).Normalized());
            continue;
        }
        mesh->SetPosition(object().TransformPoint(w.center));
        mesh->SetRotation(carRotation * turn * wheelRest_[static_cast<size_t>(i)]);
    }
}

void CarController::CollisionEnter(const Collision& contact) {
    ++sound_.hits;
    sound_.lastHitSpeed = contact.relativeSpeed;
}

void CarController::Reflect(TypeBuilder<CarController>& t) {
    t.field("frontLeftWheel", &CarController::frontLeftWheel);
    t.field("frontRightWheel", &CarController::frontRightWheel);
    t.field("rearLeftWheel", &CarController::rearLeftWheel);
    t.field("rearRightWheel", &CarController::rearRightWheel);
    t.field("canControl", &CarController::canControl);
    t.field("mass", &CarController::mass);
    t.field("size", &CarController::size);
    t.field("centerOfMassOffset", &CarController::centerOfMassOffset);
    t.field("driveType", &CarController::driveType);
    t.field("engineTorque", &CarController::engineTorque);
    t.field("minEngineRPM", &CarController::minEngineRPM);
    t.field("maxEngineRPM", &CarController::maxEngineRPM);
    t.field("maxSpeed", &CarController::maxSpeed);
    t.field("maxReverseSpeed", &CarController::maxReverseSpeed);
    t.field("brakeTorque", &CarController::brakeTorque);
    t.field("handbrakeTorque", &CarController::handbrakeTorque);
    t.field("engineBraking", &CarController::engineBraking);
    t.field("maxSteerAngle", &CarController::maxSteerAngle);
    t.field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle);
    t.field("highSpeedSteerAngleAtSpeed", &CarController::highSpeedSteerAngleAtSpeed);
    t.field("steerSpeed", &CarController::steerSpeed);
    t.field("wheelRadius", &CarController::wheelRadius);
    t.field("rearWheelRadius", &CarController::rearWheelRadius);
    t.field("suspensionDistance", &CarController::suspensionDistance);
    t.field("suspensionFrequency", &CarController::suspensionFrequency);
    t.field("suspensionDamping", &CarController::suspensionDamping);
    t.field("tyreGrip", &CarController::tyreGrip);
    t.field("antiRoll", &CarController::antiRoll);
    t.field("autoReverse", &CarController::autoReverse);
    t.method("SetGear", &CarController::SetGear);
    t.method("SetOverrideInput", &CarController::SetOverrideInput);
    t.method("SetOverrideHandbrake", &CarController::SetOverrideHandbrake);
    t.method("ClearOverrideInput", &CarController::ClearOverrideInput);
    t.method("ApplyTuning", &CarController::ApplyTuning);
}

}  // namespace parkade
