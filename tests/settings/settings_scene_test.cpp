// The settings window in the shipped scenes: opened from the main menu and from the pause
// window, used with a pointer and with keys, and what a choice does to the scene and the next.
#include <gtest/gtest.h>

#include "engine/audio_backend/audio_backend.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/graphics/scene_graphics.h"
#include "game/assist/park_assist.h"
#include "game/demo/demo_level.h"
#include "game/replay/ghost_car.h"
#include "game/state/pref_keys.h"
#include "game/ui/image_switches.h"
#include "game/menus/menu_focus.h"
#include "packages/vehicle/controller_settings.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using namespace pref_keys;

struct SettingsSceneTest : GamePlayTest {
    SettingsSceneTest() : GamePlayTest(AdMode::NoFill, /*firstRun=*/true) {}
    static constexpr const char* kMenuWindow = "Menu/Settings/Window";
    static constexpr const char* kLevelWindow = "Settings/Window";

    void OpenMenu() {
        prefs().SetString(kPlayerName, "Ann");  // no name window
        ASSERT_TRUE(rt().LoadSceneNow("Selection")) << LogText();
        Frames(2);
    }
    void Press(std::string_view path) {
        SceneObject& o = Get(path);
        if (Button* b = o.GetComponent<Button>()) b->Press();
        if (Toggle* t = o.GetComponent<Toggle>()) t->Press();
        Frame();
    }
    void Tap(Key k) {
        rt().input().QueueKey(k, true);
        Frame();
        rt().input().QueueKey(k, false);
        Frame();
    }
    float Gain() { return rt().System<SoundSystem>()->backend().EffectiveGain(); }
    bool Toggled(std::string_view path) { return Get(path).GetComponent<Toggle>()->isOn(); }
};

TEST_F(SettingsSceneTest, TheFirstRunOpensTheWindowOnceAndDoneStoresTheSteeringWheel) {
    OpenMenu();
    ASSERT_TRUE(Active(kMenuWindow));
    EXPECT_TRUE(Toggled("Menu/Settings/Window/Body/Controls/Steering"));
    EXPECT_EQ(Gain(), 0.0f);  // a fresh install is silent
    Tap(Key::Return);         // the focus starts on DONE
    Run(0.2);
    EXPECT_FALSE(Active(kMenuWindow));
    EXPECT_EQ(prefs().GetString(kControls), "Steering");
    EXPECT_EQ(prefs().GetInt(kShowSettingDialogue), 1);
    OpenMenu();
    EXPECT_FALSE(Active(kMenuWindow));
    Press("Menu/Main Menu/Settings");
    EXPECT_TRUE(Active(kMenuWindow));
}

TEST_F(SettingsSceneTest, SoundFromTheMenuIsHeardThereAndInTheLevelAndOffIsSilentInBoth) {
    prefs().SetInt(kShowSettingDialogue, 1);
    OpenMenu();
    Press("Menu/Main Menu/Settings");
    Press("Menu/Settings/Window/Body/Sound");
    EXPECT_EQ(prefs().GetInt(kSound), 1);
    EXPECT_EQ(Gain(), 1.0f);
    EXPECT_EQ(Get("Menu/Settings/Window/Body/Sound/Icon").GetComponent<iButton>()->state, "On");
    Open();
    Frames(2);
    EXPECT_EQ(Gain(), 1.0f);

    manager->Pause();
    Press("Pause Window/Panel/Settings");
    ASSERT_TRUE(Active(kLevelWindow));
    Press("Settings/Window/Body/Sound");
    EXPECT_EQ(prefs().GetInt(kSound), 0);
    EXPECT_EQ(Gain(), 0.0f);
    OpenMenu();
    EXPECT_EQ(Gain(), 0.0f);
}

TEST_F(SettingsSceneTest, AControlChosenInThePauseWindowDrivesTheNextLevel) {
    prefs().SetString(kControls, "Steering");
    Open();
    Frames(2);
    EXPECT_TRUE(Active("Driving Controls/Control Overlay/Steering Controls"));
    manager->Pause();
    Press("Pause Window/Panel/Settings");
    Press("Settings/Window/Body/Controls/Tilt");
    EXPECT_FALSE(Toggled("Settings/Window/Body/Controls/Steering"));  // one group
    Press("Settings/Window/Body/Done");
    EXPECT_EQ(prefs().GetString(kControls), "Tilt");
    EXPECT_TRUE(Active("Driving Controls/Control Overlay/Steering Controls"));  // this level stays
    Open();
    Frames(2);
    EXPECT_TRUE(Active("Driving Controls/Control Overlay/Tilt Controls"));
    EXPECT_FALSE(Active("Driving Controls/Control Overlay/Steering Controls"));
    EXPECT_EQ(rt().GetService<ControllerSettings>().mobileController, MobileControlMode::Gyro);
}

TEST_F(SettingsSceneTest, KeysFlipAControlToggleAndMoveTheVolume) {
    prefs().SetInt(kShowSettingDialogue, 1);
    prefs().SetInt(kSound, 1);
    OpenMenu();
    Press("Menu/Main Menu/Settings");
    auto focused = [&] { return Get("Menu").GetComponent<MenuFocus>()->focused()->object().name(); };
    Tap(Key::Down);  // shows the highlight on DONE
    Tap(Key::Up);    // the help row
    Tap(Key::Up);    // the display row
    Tap(Key::Up);    // the graphics level's row
    Tap(Key::Up);    // the steering row's assist toggle
    ASSERT_EQ(focused(), "Assist");
    Tap(Key::Left);  // the nearest control that way
    ASSERT_EQ(focused(), "Effects");
    Tap(Key::Left);
    Tap(Key::Left);
    EXPECT_EQ(Get("Menu/Settings/Window/Body/Effects").GetComponent<Slider>()->value(), 80.0f);
    EXPECT_EQ(prefs().GetInt(kEffectsVolume), 80);
    EXPECT_FLOAT_EQ(rt().System<SoundSystem>()->effectsVolume(), 0.8f);
    EXPECT_EQ(Label("Menu/Settings/Window/Body/Effects Value"), "80");
    for (Key k : {Key::Up, Key::Up, Key::Up}) Tap(k);
    ASSERT_EQ(focused(), "Tilt");
    Tap(Key::Return);
    EXPECT_TRUE(Toggled("Menu/Settings/Window/Body/Controls/Tilt"));
    EXPECT_FALSE(Toggled("Menu/Settings/Window/Body/Controls/Steering"));
    Tap(Key::Return);  // a group keeps its last toggle on
    EXPECT_TRUE(Toggled("Menu/Settings/Window/Body/Controls/Tilt"));
    EXPECT_EQ(prefs().GetString(kControls, "none"), "none");  // stored when the window closes
    Tap(Key::Escape);  // DONE
    EXPECT_EQ(prefs().GetString(kControls), "Tilt");
}

TEST_F(SettingsSceneTest, TheGraphicsPickerShowsAndSetsTheLevel) {
    prefs().SetInt(kShowSettingDialogue, 1);
    OpenMenu();
    Press("Menu/Main Menu/Settings");
    Press("Menu/Settings/Window/Body/Higher");
    EXPECT_EQ(QualityLevelOf(rt()), 3);
    EXPECT_EQ(prefs().GetInt(kQuality, 9), 0);
    EXPECT_EQ(prefs().GetInt(kGraphicsLevel), 3);
    EXPECT_EQ(Label("Menu/Settings/Window/Body/Graphics Level"), "Beautiful");
}

// HELP's two toggles store "ParkAssist" and "GhostCar" (1 on, 0 off), show the stored choice
// when the window opens again, and the next level honours them: no marks and lights, no ghost
// of the best run.
TEST_F(SettingsSceneTest, TheHelpTogglesStoreParkAssistAndTheGhostAndTheLevelHonoursThem) {
    prefs().SetInt(kShowSettingDialogue, 1);
    Open(1, 1);  // a best run to race, from the autopilot
    ASSERT_NE(StartAutopilot(*rt().activeScene()).pilot, nullptr);
    for (int i = 0; i < 60 * 120 && !manager->hasEnded(); ++i) Frame();
    ASSERT_TRUE(manager->hasEnded());
    prefs().SetInt(kShowSettingDialogue, 0);  // the level opens with the settings window
    const std::string body = std::string(kLevelWindow) + "/Body/";
    for (const bool on : {false, true}) {
        Open(1, 1);
        Frame();
        ASSERT_TRUE(Active(kLevelWindow));
        EXPECT_EQ(Toggled(body + "Park Assist"), !on);
        EXPECT_EQ(Toggled(body + "Ghost Car"), !on);
        Press(body + "Park Assist");
        Press(body + "Ghost Car");
        EXPECT_EQ(prefs().GetInt(kParkAssist, -1), on ? 1 : 0);
        EXPECT_EQ(prefs().GetInt(kGhostCar, -1), on ? 1 : 0);
        Open(1, 1);
        Frames(3);
        EXPECT_EQ(FindComponent<ParkAssist>().showing(), on);
        EXPECT_EQ(FindComponent<GhostCar>().driving(), on);
    }
}

}  // namespace
}  // namespace parkade
