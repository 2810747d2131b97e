// The control overlay of the real "Game Play" scene: the stored scheme picks the group, the
// mode and the slots; each scheme drives the car through pointers on its controls; the gear
// button's start-up toggle and presses reach the car; the view choice and the level-end orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/graphics_components.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "game/controls/camera_rotate.h"
#include "game/controls/camera_switch.h"
#include "game/controls/gear_button.h"
#include "game/controls/steering.h"
#include "game/controls/top_down_camera.h"
#include "game/level/bus.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"
#include "packages/vehicle/mobile_buttons.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

constexpr const char* kOverlay = "Driving Controls/Control Overlay";
constexpr const char* kSteeringGroup = "Driving Controls/Control Overlay/Steering Controls";
constexpr const char* kTiltGroup = "Driving Controls/Control Overlay/Tilt Controls";
constexpr const char* kButtonGroup = "Driving Controls/Control Overlay/Button Controls";
constexpr const char* kGearButton = "Driving Controls/Control Overlay/Gear Button";
constexpr const char* kCameraButton = "Driving Controls/Control Overlay/Camera Button";

struct ControlsTest : GamePlayTest {
    // Opens the level with "Controls" stored (or missing) and the controller settings in
    // `modeBefore`, so that a scheme that is not applied shows as an unchanged mode.
    void OpenWith(std::optional<std::string> controls,
                  MobileControlMode modeBefore = MobileControlMode::Gyro, int vehicle = 1) {
        if (controls) prefs().SetString("Controls", *controls);
        Open(1, vehicle);
        Settings().mobileController = modeBefore;
        Frame();  // the first frame applies the scheme
    }
    ControllerSettings& Settings() { return rt().GetService<ControllerSettings>(); }
    MobileButtons& Holder() { return *Get(kOverlay).GetComponent<MobileButtons>(); }
    template <class T>
    T* Control(const std::string& path) {
        return Get(std::string(kOverlay) + "/" + path).GetComponent<T>();
    }
    CarController& Car() { return *manager->carControllerV3; }
    Vec2 ScreenCenter(std::string_view path) {
        return Get(path).GetComponent<RectTransform>()->screenCenter();
    }
    float CarYaw() {
        const Vec3 f = Car().object().forward();
        return std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
    }
    void Touch(int id, Vec2 at, bool down) { rt().input().QueuePointer(id, at, down); }
};

struct SchemeCase {
    std::optional<std::string> stored;
    MobileControlMode modeBefore, mode;
    bool steering, tilt, buttons;
    const char *gas, *brake, *left, *right;  // overlay paths of the slots' controls
};

TEST_F(ControlsTest, TheStoredSchemeSetsTheModeTheGroupsAndTheSlotsInItsOrder) {
    using M = MobileControlMode;
    // The scene's own arrangement: the wheel group shown, its pedals and the arrows in the
    // slots, the package's wheel in the wheel slot.
    const char* sGas = "Steering Controls/Gas";
    const char* sBrake = "Steering Controls/Brake";
    const char* left = "Button Controls/Left";
    const char* right = "Button Controls/Right";
    const SchemeCase cases[] = {
        {"Steering", M::TouchScreen, M::SteeringWheel, true, false, false, sGas, sBrake, left,
         right},
        {"Tilt", M::SteeringWheel, M::Gyro, false, true, false, "Tilt Controls/Gas",
         "Tilt Controls/Brake", left, right},
        {"Buttons", M::Gyro, M::TouchScreen, false, false, true, "Button Controls/Gas",
         "Button Controls/Brake", left, right},
        // Nothing applied: the mode stays, the groups and slots are the scene's.
        {"steering", M::Gyro, M::Gyro, true, false, false, sGas, sBrake, left, right},
        {"Arrow", M::TouchScreen, M::TouchScreen, true, false, false, sGas, sBrake, left, right},
        {"", M::Gyro, M::Gyro, true, false, false, sGas, sBrake, left, right},
        {std::nullopt, M::Gyro, M::Gyro, true, false, false, sGas, sBrake, left, right},
    };
    for (const SchemeCase& c : cases) {
        SCOPED_TRACE(c.stored ? "\"" + *c.stored + "\"" : std::string("missing"));
        prefs().SetString("Controls", "");
        OpenWith(c.stored, c.modeBefore);
        EXPECT_EQ(Settings().mobileController, c.mode);
        EXPECT_EQ(Active(kSteeringGroup), c.steering);
        EXPECT_EQ(Active(kTiltGroup), c.tilt);
        EXPECT_EQ(Active(kButtonGroup), c.buttons);
        MobileButtons& h = Holder();
        EXPECT_EQ(h.gasPedal.get(), Control<HoldButton>(c.gas));
        EXPECT_EQ(h.brakePedal.get(), Control<HoldButton>(c.brake));
        EXPECT_EQ(h.leftButton.get(), Control<HoldButton>(c.left));
        EXPECT_EQ(h.rightButton.get(), Control<HoldButton>(c.right));
        // No row changes the wheel slot away from the package's wheel.
        EXPECT_EQ(h.steeringWheel.get(),
                  Control<SteeringWheelControl>("Steering Controls/Package Wheel"));
    }
}

TEST_F(ControlsTest, WithNoSchemeStoredTheSceneShowsTheWheelGroupInWheelMode) {
    Settings().mobileController = MobileControlMode::TouchScreen;
    Open(1, 1);  // an earlier scene's mode is not trusted
    Frame();
    EXPECT_TRUE(Active(kSteeringGroup));
    EXPECT_EQ(Settings().mobileController, MobileControlMode::SteeringWheel);
}

// Each scheme, driven the way a player would: fingers on the pedal and the steering control.
TEST_F(ControlsTest, EachSchemeDrivesTheCarForwardAndToTheRight) {
    for (const char* scheme : {"Steering", "Tilt", "Buttons"}) {
        SCOPED_TRACE(scheme);
        OpenWith(std::string(scheme));
        Frames(30);  // settle on the wheels
        const Vec3 start = Car().object().position();
        const float yaw = CarYaw();
        const std::string group = std::string(kOverlay) + "/" +
                                  (scheme == std::string("Steering") ? "Steering Controls"
                                   : scheme == std::string("Tilt")   ? "Tilt Controls"
                                                                     : "Button Controls");
        Touch(1, ScreenCenter(group + "/Gas"), true);
        Frames(60);
        if (scheme == std::string("Steering")) {
            // A quarter turn clockwise from the top of the wheel.
            const Vec2 c = ScreenCenter(group + "/Wheel");
            Touch(2, c + Vec2{0, 150}, true);
            Frame();
            for (int deg = 5; deg <= 90; deg += 5) {
                const float r = deg * std::numbers::pi_v<float> / 180;
                rt().input().QueuePointerMove(2, c + Vec2{std::sin(r), std::cos(r)} * 150);
                Frame();
            }
            EXPECT_FLOAT_EQ(Control<Steering>("Steering Controls/Wheel")->input, 0.33f);
        } else if (scheme == std::string("Tilt")) {
            rt().input().SetTilt({0.5f, -0.85f, 0});  // leaning right
        } else {
            Touch(2, ScreenCenter(group + "/Right"), true);
        }
        Frames(90);
        EXPECT_GT(Car().input().steer, 0.3f);
        EXPECT_GT(Car().speed(), 5);
        EXPECT_GT(Distance(Car().object().position(), start), 3);
        EXPECT_GT(CarYaw() - yaw, 5);  // clockwise from above
        Touch(1, {}, false);
        Touch(2, {}, false);
        rt().input().SetTilt({0, -1, 0});
        Frame();
    }
}

// Steered with the keys, the on-screen wheel turns as far as the car's front wheels do (full
// lock is the wheel's full turn), and comes back to centre with them; a finger on it still wins.
TEST_F(ControlsTest, TheOnScreenWheelTurnsWithTheCarWhenTheKeysSteer) {
    OpenWith(std::string("Steering"));
    Frames(30);
    const std::string wheelPath = std::string(kSteeringGroup) + "/Wheel";
    SceneObject& wheel = Get(wheelPath);
    // How far the image's turn on screen (clockwise) is from `degrees`, a whole turn either way
    // being no difference.
    auto off = [&wheel](float degrees) {
        return std::fabs(std::remainder(-wheel.eulerAngles().z - degrees, 360.0f));
    };
    for (const Key key : {Key::Right, Key::Left}) {
        const float side = key == Key::Right ? 1.0f : -1.0f;
        SCOPED_TRACE(side);
        rt().input().QueueKey(key, true);
        Frames(30);
        const float expected = Car().steerAngle() / Car().maxSteerAngle * 270;
        EXPECT_GT(expected * side, 150);
        EXPECT_LT(off(expected), 1) << expected;
        rt().input().QueueKey(key, false);
        Frames(60);
        EXPECT_LT(off(0), 0.5);
        EXPECT_NEAR(Car().steerAngle(), 0, 0.1);
    }
    // Held by a finger and turned a quarter anticlockwise while the keys steer right.
    const Vec2 c = ScreenCenter(wheelPath);
    rt().input().QueueKey(Key::Right, true);
    Touch(2, c + Vec2{0, 150}, true);
    Frame();
    for (int deg = 5; deg <= 90; deg += 5) {
        const float r = deg * std::numbers::pi_v<float> / 180;
        rt().input().QueuePointerMove(2, c + Vec2{-std::sin(r), std::cos(r)} * 150);
        Frame();
    }
    EXPECT_LT(off(-90), 1);
}

TEST_F(ControlsTest, TheGearButtonTogglesTwiceAtStartThenEachPressReversesTheCar) {
    OpenWith(std::string("Buttons"));
    Scrollbar& selector = *Control<Scrollbar>("Gear Selector");
    std::vector<float> told;
    selector.onValueChanged.AddListener([&told](float v) { told.push_back(v); });
    GearButton& gear = *Get(kGearButton).GetComponent<GearButton>();
    const Image& picture = *Get(kGearButton).GetComponent<Image>();
    Run(0.28);
    EXPECT_TRUE(told.empty());
    Run(0.05);
    // Reverse and straight back: the selector's listeners heard both.
    EXPECT_EQ(told, (std::vector<float>{1, 0}));
    EXPECT_TRUE(gear.state);
    EXPECT_EQ(picture.sprite().name, "gear_drive");
    EXPECT_EQ(Car().gear(), CarController::kDrive);

    const Vec2 button = ScreenCenter(kGearButton);
    Touch(1, button, true), Frame(), Touch(1, button, false), Frame();
    EXPECT_FALSE(gear.state);
    EXPECT_EQ(picture.sprite().name, "gear_reverse");
    EXPECT_EQ(selector.value(), 1);
    EXPECT_EQ(Car().gear(), CarController::kReverse);
    // In reverse the gas pedal backs the car up.
    Touch(2, ScreenCenter(std::string(kButtonGroup) + "/Gas"), true);
    Run(1.5);
    EXPECT_LT(Car().speed(), -2);
    Touch(2, {}, false);

    Touch(1, button, true), Frame(), Touch(1, button, false), Frame();
    EXPECT_TRUE(gear.state);
    EXPECT_EQ(picture.sprite().name, "gear_drive");
    EXPECT_EQ(selector.value(), 0);
    EXPECT_EQ(Car().gear(), CarController::kDrive);
}

TEST_F(ControlsTest, AGearButtonSetToReverseInTheSceneStartsInReverse) {
    prefs().SetString("Controls", "Buttons");
    Open(1, 1);
    GearButton& gear = *Get(kGearButton).GetComponent<GearButton>();
    std::string error;
    ASSERT_TRUE(gear.type().FindField("state")->set(&gear, FieldValue(false), error)) << error;
    Run(0.35);
    EXPECT_FALSE(gear.state);
    EXPECT_EQ(Get(kGearButton).GetComponent<Image>()->sprite().name, "gear_reverse");
    EXPECT_EQ(Control<Scrollbar>("Gear Selector")->value(), 1);
    EXPECT_EQ(Car().gear(), CarController::kReverse);
}

TEST_F(ControlsTest, CAndTheCameraButtonSwitchBetweenTheChaseAndTheTopDownViews) {
    OpenWith(std::string("Steering"));
    Camera& chase = *Get("Main Camera").GetComponent<Camera>();
    Camera& top = *Get("Driving Controls/Top Down Camera").GetComponent<Camera>();
    EXPECT_TRUE(chase.enabled());
    EXPECT_FALSE(top.enabled());
    rt().input().QueueKey(Key::C, true), Frame(), rt().input().QueueKey(Key::C, false), Frame();
    EXPECT_FALSE(chase.enabled());
    EXPECT_TRUE(top.enabled());
    // Over a point just ahead of the car, looking straight down with its nose up the screen.
    const SceneObject& view = top.object();
    const float ahead = view.GetComponent<TopDownCamera>()->ahead;
    const Vec3 over = Car().object().position() + Car().object().forward() * ahead;
    EXPECT_NEAR(view.position().x, over.x, 0.2);
    EXPECT_NEAR(view.position().z, over.z, 0.2);
    EXPECT_GT(view.position().y, over.y + 10);
    EXPECT_LT(view.forward().y, -0.99);
    EXPECT_GT(Dot(view.up(), Car().object().forward()), 0.9);

    const Vec2 button = ScreenCenter(kCameraButton);
    Touch(1, button, true), Frame(), Touch(1, button, false), Frame();
    EXPECT_TRUE(chase.enabled());
    EXPECT_FALSE(top.enabled());
}

// The camera index is a scene value the driver can set; at the top of the int range the next
// press still lands on a camera of the list.
TEST_F(ControlsTest, TheCameraIndexAtTheEndOfTheIntRangeStillSteps) {
    OpenWith(std::string("Steering"));
    CameraSwitch* cameras = nullptr;
    rt().activeScene()->ForEachObject([&](SceneObject& o) {
        if (!cameras) cameras = o.GetComponent<CameraSwitch>();
    });
    ASSERT_NE(cameras, nullptr);
    cameras->selectedCamera = std::numeric_limits<int32_t>::max();
    cameras->ChangeCamera();
    EXPECT_GE(cameras->selectedCamera, 0);
    EXPECT_LT(cameras->selectedCamera, static_cast<int32_t>(cameras->Cameras.size()));
}

TEST_F(ControlsTest, TheBusKeepsItsOwnCameraCycleAndButton) {
    OpenWith(std::string("Steering"), MobileControlMode::Gyro, 5);
    EXPECT_FALSE(Active(kCameraButton));
    const Bus& bus = *manager->vehicle->GetComponent<Bus>();
    rt().input().QueueKey(Key::C, true), Frame(), rt().input().QueueKey(Key::C, false), Frame();
    EXPECT_EQ(bus.selectedCamera, 1);
    EXPECT_TRUE(bus.Cameras[1]->activeInHierarchy());
    EXPECT_FALSE(Get("Driving Controls/Top Down Camera").GetComponent<Camera>()->enabled());
}

TEST_F(ControlsTest, WhenTheLevelIsCompleteAnOrbitCameraCirclesTheParkedCar) {
    OpenWith(std::string("Steering"));
    SceneObject& orbit = Get("Driving Controls/Orbit Camera");
    EXPECT_FALSE(orbit.activeInHierarchy());
    manager->LevelComplete = true;
    Frame();
    EXPECT_TRUE(orbit.activeInHierarchy());
    const CameraRotate& rotate = *orbit.GetComponent<CameraRotate>();
    EXPECT_EQ(rotate.TargetLookAt.get(), manager->vehicle.get());
    Run(2);
    const Vec3 car = Car().object().position();
    EXPECT_NEAR(Distance(orbit.position(), car), rotate.Distance, 0.5);
    EXPECT_GT(rotate.orbitAngle(), 40);
    const Vec3 look = (car - orbit.position()).Normalized();
    EXPECT_GT(Dot(orbit.forward(), look), 0.999);
    // It draws over the driving views.
    const Camera& camera = *orbit.GetComponent<Camera>();
    EXPECT_GT(camera.depth, Get("Main Camera").GetComponent<Camera>()->depth);
}

}  // namespace
}  // namespace parkade
