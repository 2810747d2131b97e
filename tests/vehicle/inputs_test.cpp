// Where the car's pedals and steering come from: keyboard, game controller, the on-screen
// controls of each mobile scheme (through the real pointer routing), a driver program's
// override.
#include <cmath>
#include <ostream>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "packages/vehicle/driver_input.h"
#include "packages/vehicle/hold_button.h"
#include "packages/vehicle/mobile_buttons.h"
#include "packages/vehicle/steering_wheel_control.h"
#include "tests/ui/ui_fixture.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

// Feeds keys, a gamepad, tilt and on-screen controls into the runtime and checks the pedals and
// steering the car ends up with. Player input is queued or set first and acted on by the frames
// run afterwards, so each change is followed by steps before it is checked. Some tests read the
// combined result in car->input(), others the motion it causes. An override replaces the player's
// input until it is cleared.
struct Inputs : VehicleFixture {
    // A key stays down over any number of steps until it is queued again with false.
    void Key(Key k, bool down) { rt.input().QueueKey(k, down); }
};

TEST_F(Inputs, ATapOfTheGasKeyIsAGentlePushAndHoldingItDrives) {
    LoadFlat();
    Seconds(1);
    Key(Key::W, true);
    Steps(8);  // 0.16 s
    Key(Key::W, false);
    Seconds(2);
    // The lower bound proves that the tap did move the car; without it a tap that was ignored
    // would pass.
    EXPECT_GT(Pos().z, 0.002f);
    EXPECT_LT(Pos().z, 0.05f);  // a nudge of a centimetre or two, then it holds
    EXPECT_NEAR(car->speed(), 0, 0.05f);
    // The up arrow stands in for W here, so both gas keys are covered.
    Key(Key::Up, true);
    Seconds(2);
    EXPECT_GT(car->speed(), 10);
    EXPECT_GT(Pos().z, 2);
}

TEST_F(Inputs, TheBrakeKeyStopsTheCarHoldsItAndPressedAgainBacksUp) {
    LoadFlat();
    Seconds(1);
    Key(Key::W, true);
    Seconds(2);
    Key(Key::W, false);
    Key(Key::S, true);
    Seconds(3);
    float stopped = Pos().z;
    EXPECT_GT(stopped, 2);
    EXPECT_NEAR(car->speed(), 0, 0.05f);  // held while the key stays down
    Key(Key::S, false);
    // The release matters: a brake key that stays down only holds the car, and it is a fresh press
    // from standstill that backs up.
    Seconds(0.3);
    Key(Key::Down, true);
    Seconds(2);
    EXPECT_LT(car->speed(), -3);
    EXPECT_LT(Pos().z, stopped - 1);
    EXPECT_EQ(car->gear(), CarController::kDrive);  // backing up on the pedal, not a gear change
}

TEST_F(Inputs, ArrowKeysSteerAndSpaceIsTheHandbrake) {
    LoadFlat();
    Seconds(1);
    Key(Key::D, true);
    Seconds(1);
    EXPECT_NEAR(car->input().steer, 1, 1e-6f);
    // Radians: 0.5 is about 29 degrees, so the wheels themselves have turned and not just the
    // input value.
    EXPECT_GT(car->vehicle()->wheel(0).steering, 0.5f);
    Key(Key::D, false);
    // Release and opposite press are queued before the same frame, so the steering has one second
    // to swing from 1 right across to -1.
    Key(Key::Left, true);
    Key(Key::Space, true);
    Seconds(1);
    EXPECT_NEAR(car->input().steer, -1, 1e-6f);
    EXPECT_TRUE(car->input().handbrake);
}

TEST_F(Inputs, AGameControllerDrivesToo) {
    LoadFlat();
    Seconds(1);
    GamepadState pad;
    pad.connected = true;
    pad.Set(PadInput::RightTrigger, 0.7f);
    pad.Set(PadInput::LeftStickRight, 0.5f);
    rt.input().SetGamepad(pad);
    Seconds(3);
    EXPECT_GT(Pos().z, 2);
    EXPECT_GT(Pos().x, 0.3f);  // to the right
}

TEST_F(Inputs, TheOverrideShutsOutThePlayerUntilCleared) {
    LoadFlat();
    Seconds(1);
    // W is never released in this test. After the override is cleared the car must pull away on
    // the key still held, without a new press.
    Key(Key::W, true);
    car->SetOverrideInput(0, 0, -0.5f);
    Seconds(2);
    EXPECT_NEAR(Pos().z, 0, 0.01f);
    EXPECT_FLOAT_EQ(car->input().steer, -0.5f);
    car->ClearOverrideInput();
    Seconds(2);
    EXPECT_GT(Pos().z, 1);
}

TEST_F(Inputs, ACarThatCannotBeControlledIgnoresThePlayer) {
    LoadFlat();
    car->canControl = false;
    Seconds(1);
    Key(Key::W, true);
    Seconds(2);
    EXPECT_NEAR(Pos().z, 0, 0.01f);
    // W is still down here as well, but only the override's gas can account for the car moving
    // now.
    car->SetOverrideInput(0.5f, 0, 0);  // a driver program still can
    Seconds(2);
    EXPECT_GT(Pos().z, 1);
}

// The steering each scheme reads, with every control pushed right at once.
struct SchemeCase {
    MobileControlMode mode;
    float steer;
};
// Also names the parameterized tests, for which gtest accepts only letters, digits and
// underscores; a value with no listed name falls back to its number.
std::string ModeName(MobileControlMode mode) {
    for (const EnumName& n : EnumNames(mode))
        if (n.value == static_cast<int64_t>(mode)) return std::string(n.name);
    return std::to_string(static_cast<int>(mode));
}
// gtest finds this by argument-dependent lookup and uses it to print the case when a test fails;
// otherwise it would dump the struct's bytes.
void PrintTo(const SchemeCase& c, std::ostream* os) {
    *os << ModeName(c.mode) << ", steer " << c.steer;
}

struct Schemes : Inputs, ::testing::WithParamInterface<SchemeCase> {};

TEST_P(Schemes, EachSchemeSteersFromItsOwnControl) {
    HoldButton *gas = nullptr, *left = nullptr, *right = nullptr;
    SteeringWheelControl* wheel = nullptr;
    MobileButtons* holder = nullptr;
    // LoadFlat runs the builder before it returns, so the pointers captured by reference are set
    // by the time they are used below.
    LoadFlat([&](Scene& s) {
        SceneObject& hud = s.CreateObject("Controls");
        holder = &hud.AddComponent<MobileButtons>();
        gas = &hud.AddChild("Gas").AddComponent<HoldButton>();
        left = &hud.AddChild("Left").AddComponent<HoldButton>();
        right = &hud.AddChild("Right").AddComponent<HoldButton>();
        wheel = &hud.AddChild("Wheel").AddComponent<SteeringWheelControl>();
        holder->gasPedal = Ref<HoldButton>(gas);
        holder->leftButton = Ref<HoldButton>(left);
        holder->rightButton = Ref<HoldButton>(right);
        holder->steeringWheel = Ref<SteeringWheelControl>(wheel);
    });
    // Every control is pushed in every case and only this mode differs, so reading a control of
    // another scheme gives a wrong steer value.
    rt.GetService<ControllerSettings>().mobileController = GetParam().mode;
    rt.input().SetTilt({-0.25f, -0.97f, 0});  // leaning left
    gas->SetPressed(true);
    left->SetPressed(true);
    right->SetPressed(true);
    right->sensitivity = 100;  // right all the way, left barely
    wheel->Grab(0, {100, 0});
    wheel->DragTo(0, {0, -100});  // a quarter turn clockwise round (0, 0)
    // Two seconds let both arrow buttons ramp up to 1 whatever their sensitivity, so in the touch
    // scheme they cancel out.
    Seconds(2);
    EXPECT_NEAR(car->input().steer, GetParam().steer, 0.02f);
    EXPECT_GT(gas->value(), 0.99f);
    EXPECT_GT(Pos().z, 1);  // the gas pedal counts in every scheme
}

// The gyro case takes 0.04 off the lean of 0.25 and scales the rest by 2.5, giving -0.525. The
// wheel gives 90 of its 270 degrees, a steer of one third.
INSTANTIATE_TEST_SUITE_P(
    Modes, Schemes,
    ::testing::Values(SchemeCase{MobileControlMode::TouchScreen, 0},  // both arrows held: 1 - 1
                      SchemeCase{MobileControlMode::Gyro, -(0.25f - 0.04f) * 2.5f},
                      SchemeCase{MobileControlMode::SteeringWheel, 90.0f / 270.0f}),
    [](const auto& info) { return ModeName(info.param.mode); });

TEST(MobileInputs, NoHolderOrAnEmptySlotReadsAsReleased) {
    Input in;
    ControllerSettings settings;
    DriverInput none = MobileInput(settings, nullptr, in);
    EXPECT_EQ(none.gas, 0);
    EXPECT_EQ(none.steer, 0);
    DriverInput a{0.2f, 0, -0.4f, false}, b{0.5f, 0.1f, 0.3f, true};
    // Gas and brake each take the larger value, and the handbrake is on if either source has it
    // on. Steering compares size without sign, so -0.4 wins over 0.3 and keeps its sign.
    DriverInput c = Combine(a, b);
    EXPECT_FLOAT_EQ(c.gas, 0.5f);
    EXPECT_FLOAT_EQ(c.brake, 0.1f);
    EXPECT_FLOAT_EQ(c.steer, -0.4f);  // the one turned furthest
    EXPECT_TRUE(c.handbrake);
}

// The on-screen controls driven by real pointers through the interface's routing.
struct OnScreen : Inputs {
    UiSystem* ui = nullptr;
    HoldButton* pedal = nullptr;
    SteeringWheelControl* wheel = nullptr;
    // The interface system is added before any scene is loaded, so it is already running when the
    // canvas and controls appear.
    OnScreen() { ui = &rt.AddSystem<UiSystem>(rt); }
    void LoadWithControls() {
        LoadFlat([&](Scene& s) {
            SceneObject& canvas = uitest::MakeCanvas(s);
            auto& holder = canvas.AddComponent<MobileButtons>();
            SceneObject& gas = uitest::Box(canvas, "Gas", {700, -300}, {200, 200});
            gas.AddComponent<Image>();
            pedal = &gas.AddComponent<HoldButton>();
            SceneObject& w = uitest::Box(canvas, "Wheel", {-600, -200}, {400, 400});
            w.AddComponent<Image>();
            wheel = &w.AddComponent<SteeringWheelControl>();
            holder.gasPedal = Ref<HoldButton>(pedal);
            holder.steeringWheel = Ref<SteeringWheelControl>(wheel);
        });
        rt.GetService<ControllerSettings>().mobileController = MobileControlMode::SteeringWheel;
    }
    // Turns an offset from the canvas centre into screen pixels, one unit to a pixel with y
    // upwards: the pedal at (700, -300) is pressed at (1660, 240).
    Vec2 Screen(Vec2 ref) { return {960 + ref.x, 540 + ref.y}; }
};

TEST_F(OnScreen, HoldingThePedalRampsItUpAndDrivesLettingGoStopsTheCar) {
    LoadWithControls();
    Seconds(1);
    rt.input().QueuePointer(1, Screen({700, -300}), true);
    // After 0.1 s the value must lie part way, which tells a ramp from a jump straight to 1.
    Steps(5);
    float early = pedal->value();
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(early, 0.8f);
    Seconds(2);
    EXPECT_EQ(pedal->value(), 1);
    EXPECT_GT(car->speed(), 10);
    rt.input().QueuePointer(1, Screen({700, -300}), false);
    Seconds(1);
    EXPECT_EQ(pedal->value(), 0);
    EXPECT_EQ(car->input().gas, 0);
}

TEST_F(OnScreen, TheWheelTurnsByDraggingRoundItsCentreAndSpringsBack) {
    LoadWithControls();
    Steps(1);
    Vec2 c = Screen({-600, -200});
    rt.input().QueuePointer(2, c + Vec2{0, 150}, true);  // top of the wheel
    Steps(1);
    for (int i = 1; i <= 9; ++i) {  // round to its right side: a quarter turn clockwise
        float a = 1.5708f * float(i) / 9;
        // The angle runs clockwise from the top, hence sine for x and cosine for y: i = 9 ends at
        // (150, 0). Each 10 degree move gets its own frame, so the wheel follows the arc instead
        // of seeing one jump.
        rt.input().QueuePointerMove(2, c + Vec2{150 * std::sin(a), 150 * std::cos(a)});
        Steps(1);
    }
    EXPECT_NEAR(wheel->angle(), 90, 1.0f);
    EXPECT_NEAR(car->input().steer, 90.0f / 270.0f, 0.01f);
    // Rotation about z counts counterclockwise, so a clockwise turn of 90 degrees reads as -90,
    // wrapped to 270.
    EXPECT_NEAR(wheel->object().GetComponent<RectTransform>()->rotation().z, 270, 1.0f);
    rt.input().QueuePointer(2, c + Vec2{150, 0}, false);
    Seconds(0.5);
    EXPECT_EQ(wheel->angle(), 0);
    EXPECT_EQ(car->input().steer, 0);
}

}  // namespace
