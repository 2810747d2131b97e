// The player's key and controller bindings and steering choices, in the shipped level: changed in
// the keys window of the settings, refused where they would clash, stored and read back, and
// driving the car.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/input_bindings.h"
#include "engine/ui/button.h"
#include "game/controls/camera_switch.h"
#include "game/settings/key_bindings_store.h"
#include "game/settings/key_bindings_window.h"
#include "game/settings/register_settings.h"
#include "game/state/pref_keys.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

// Drives the shipped level through its real menus. In a cell's name 1 and 2 are the two key slots
// of an action, 3 and 4 its two controller slots; "Camera 4" is pads[1] of Action::Camera.
struct KeyBindingsTest : GamePlayTest {
    static constexpr const char* kKeys = "Settings/Keys Window";
    static constexpr const char* kCells = "Settings/Keys Window/Body/";

    // Press and release go into separate frames, so that a frame sees the key down.
    void Tap(Key k) {
        rt().input().QueueKey(k, true);
        Frame();
        rt().input().QueueKey(k, false);
        Frame();
    }
    // Presses the button component itself, without a pointer, then runs a frame so that what it
    // changed can be read.
    void Click(std::string_view path) {
        Get(path).GetComponent<Button>()->Press();
        Frame();
    }
    // The level, paused, with the settings' keys window open.
    void OpenKeysWindow() {
        // Each step needs the one before it. A failed ASSERT leaves only this helper, not the test
        // that called it, so later failures may just follow from the first.
        Open();
        Frames(2);
        Tap(Key::Escape);
        ASSERT_TRUE(manager->gamePause);
        Click("Pause Window/Panel/Settings");
        Click("Settings/Window/Body/Keys");
        ASSERT_TRUE(Active(kKeys));
    }
    KeyBindingsWindow& Window() { return *Get(kKeys).GetComponent<KeyBindingsWindow>(); }
    InputBindings& Bindings() { return rt().GetService<InputBindings>(); }
    CarController& Car() { return *manager->vehicle->GetComponent<CarController>(); }
    // How far the car goes in `seconds` with `key` held.
    float DistanceHolding(Key key, double seconds) {
        // The straight line between start and end, not the path driven, and it includes the frame
        // after the release. A car still rolling from before adds to it.
        const Vec3 from = manager->vehicle->position();
        rt().input().QueueKey(key, true);
        Run(seconds);
        rt().input().QueueKey(key, false);
        Frame();
        return (manager->vehicle->position() - from).Length();
    }
    size_t LinesWith(std::string_view part) const {
        // LogLines() is called twice for one range, so it has to return a reference to the same
        // container both times.
        return static_cast<size_t>(std::count_if(LogLines().begin(), LogLines().end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(KeyBindingsTest, AKeyReboundInTheKeysWindowDrivesTheCarAndTheOldKeyNoLonger) {
    OpenKeysWindow();
    Click(std::string(kCells) + "Drive 1");
    EXPECT_TRUE(Window().listening());
    EXPECT_EQ(Label(std::string(kCells) + "Drive 1/Label"), "...");
    Tap(Key::I);
    EXPECT_FALSE(Window().listening());
    EXPECT_EQ(Label(std::string(kCells) + "Drive 1/Label"), "I");
    EXPECT_EQ(Label("Settings/Keys Window/Body/Message"), "Drive: I");
    // Both slots are stored together: the new first key and the untouched default of the second.
    EXPECT_EQ(prefs().GetString("KeysGas"), "i up");

    Tap(Key::Escape);  // the keys window, then the settings, then the pause window
    Run(0.2);
    EXPECT_FALSE(Active(kKeys));
    EXPECT_TRUE(manager->gamePause) << "Escape in a window over the pause window resumed the level";
    Tap(Key::Escape);
    Run(0.2);
    EXPECT_FALSE(Active("Settings/Window"));
    EXPECT_TRUE(manager->gamePause);
    Tap(Key::Escape);
    ASSERT_FALSE(manager->gamePause);

    // The old key is tried first, while the car stands still; after driving with I, the car's roll
    // could pass for movement by W.
    EXPECT_LT(DistanceHolding(Key::W, 1.5), 0.05f);
    EXPECT_GT(DistanceHolding(Key::I, 2.0), 1.0f);
}

TEST_F(KeyBindingsTest, ClashingAndReservedKeysAreRefusedWithTheReasonAndChangeNothing) {
    OpenKeysWindow();
    struct Case { const char* cell; Key key; const char* message; };
    // Three different reasons: a key another action holds, one the menus need, and one a vehicle
    // uses outside the bindings.
    const Case cases[] = {
        {"Drive 1", Key::S, "S is already used for Brake: choose another key or change Brake first"},
        {"Camera 2", Key::Return, "RETURN is kept for pressing buttons: choose another key"},
        {"Pause 1", Key::R, "R is kept for the forklift's fork: choose another key"},
    };
    for (const Case& c : cases) {
        Click(std::string(kCells) + c.cell);
        Tap(c.key);
        EXPECT_EQ(Label("Settings/Keys Window/Body/Message"), c.message);
        EXPECT_FALSE(Window().listening());
    }
    EXPECT_EQ(Bindings().Of(Action::Gas).keys[0], Key::W);
    // This slot was empty before, so a refused key must leave it empty too.
    EXPECT_EQ(Bindings().Of(Action::Camera).keys[1], Key::Unknown);
    EXPECT_EQ(Bindings().Of(Action::Pause).keys[0], Key::P);
    // Return normally presses the selected button; while a cell waits for a key it must be taken
    // by the window instead.
    EXPECT_TRUE(Active(kKeys)) << "Return while waiting pressed a button";
    // The "unset" default shows that nothing was written at all, not even the unchanged binding.
    EXPECT_EQ(prefs().GetString("KeysGas", "unset"), "unset");

    // The controller the same way; B leaves the cell as it was.
    Click(std::string(kCells) + "Handbrake 3");
    // Handed to the window directly, in place of a button press on a controller.
    Window().TakePad(PadInput::RightTrigger);
    EXPECT_EQ(Label("Settings/Keys Window/Body/Message"),
              "RT is already used for Drive: choose another button or change Drive first");
    Click(std::string(kCells) + "Camera 4");
    Window().TakePad(PadInput::LeftShoulder);
    EXPECT_EQ(Label(std::string(kCells) + "Camera 4/Label"), "LB");
    // The store has its own names, apart from the "LB" on the label, and the first slot keeps its
    // default.
    EXPECT_EQ(prefs().GetString("PadCamera"), "y leftshoulder");

    // Backspace empties a cell, and reset puts every default back and stores it.
    Click(std::string(kCells) + "Drive 2");
    Tap(Key::Backspace);
    EXPECT_EQ(Bindings().Of(Action::Gas).keys[1], Key::Unknown);
    EXPECT_EQ(prefs().GetString("KeysGas"), "w none");
    Click(std::string(kCells) + "Reset");
    EXPECT_EQ(Bindings().Of(Action::Gas).keys[1], Key::Up);
    EXPECT_EQ(Bindings().Of(Action::Camera).pads[1], PadInput::None);
    // Reset writes the defaults out; it does not just remove the entry.
    EXPECT_EQ(prefs().GetString("KeysGas"), "w up");
}

TEST_F(KeyBindingsTest, StoredBindingsComeBackAndANameThatIsNoKeyIsIgnoredWithOneLine) {
    // Slots are judged one by one: the good first name is used, and only the unknown second falls
    // back to its default.
    prefs().SetString("KeysGas", "i warpdrive");
    prefs().SetString("KeysBrake", "w none");  // W is the default of Drive: now Brake's
    prefs().SetString("PadPause", "start");    // kept for the game
    // Applied before the level is opened, so the check after Open() also shows that the bindings
    // outlive a scene load.
    ApplyStoredControlSettings(rt());
    const ActionBinding& gas = Bindings().Of(Action::Gas);
    EXPECT_EQ(gas.keys[0], Key::I);
    EXPECT_EQ(gas.keys[1], Key::Up);  // the default
    EXPECT_EQ(Bindings().Of(Action::Brake).keys[0], Key::W);
    EXPECT_EQ(Bindings().Of(Action::Brake).keys[1], Key::Unknown);
    EXPECT_EQ(Bindings().Of(Action::Pause).pads[0], PadInput::Back);
    EXPECT_EQ(LinesWith("warpdrive"), 1u) << LogText();
    EXPECT_EQ(LinesWith("\"start\", which is kept for pausing"), 1u) << LogText();

    Open();
    Frames(2);
    EXPECT_GT(DistanceHolding(Key::I, 2.0), 1.0f);
    EXPECT_EQ(LinesWith("warpdrive"), 1u) << "a scene load reported it again";
}

TEST_F(KeyBindingsTest, ThePauseBindingPausesAndResumesAndTheCameraBindingSwitches) {
    // Replaces C, the default camera key, and leaves the second slot empty, so only V should
    // switch.
    prefs().SetString("KeysCamera", "v none");
    ApplyStoredControlSettings(rt());
    Open();
    Frames(2);
    Tap(Key::P);
    EXPECT_TRUE(manager->gamePause);
    Tap(Key::P);
    EXPECT_FALSE(manager->gamePause);
    CameraSwitch* cameras = Get("Driving Controls").GetComponent<CameraSwitch>();
    ASSERT_NE(cameras, nullptr);
    // The level has to be running again here, hence the second tap on P above.
    Tap(Key::C);
    EXPECT_EQ(cameras->selectedCamera, 0) << "C still switches after it was rebound";
    Tap(Key::V);
    EXPECT_EQ(cameras->selectedCamera, 1);
}

// Keyboard steering with the assist eases in at the sensitivity's rate; without it a key is full
// lock at once. Stored sensitivities outside 50..200 percent are brought into range.
TEST_F(KeyBindingsTest, KeyboardSteeringFollowsTheAssistAndTheSensitivity) {
    struct Case { int sensitivity; int assist; float afterOneFrame; };
    // At 100 percent the steering moves by 3 per second, so one frame of 1/60 s gives 0.05, and
    // 200 percent gives 0.1. 900 must give the same 0.1; unlimited it would be 0.45.
    const Case cases[] = {
        {100, 1, 3.0f / 60},
        {200, 1, 6.0f / 60},
        {900, 1, 6.0f / 60},  // held to 200 percent
        {100, 0, 1.0f},
    };
    for (const Case& c : cases) {
        prefs().SetInt(pref_keys::kSteerSensitivity, c.sensitivity);
        prefs().SetInt(pref_keys::kSteerAssist, c.assist);
        ApplyStoredControlSettings(rt());
        // Opened anew for each row, so that the steering starts from the middle.
        Open();
        Frames(2);
        rt().input().QueueKey(Key::D, true);
        Frame();
        EXPECT_NEAR(Car().input().steer, c.afterOneFrame, 1e-4f) << c.sensitivity << " " << c.assist;
        // Released before the next row, which must see D go down in its own first frame.
        rt().input().QueueKey(Key::D, false);
        Frame();
    }
}

}  // namespace
}  // namespace parkade
