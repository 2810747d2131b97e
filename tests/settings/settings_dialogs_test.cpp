// The three settings windows and the scene's sound switch on small scenes: what each stores, in
// which order, what it shows, and when it opens by itself.
#include <gtest/gtest.h>

#include "engine/graphics/graphics_components.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/ui/image.h"
#include "game/settings/setting_button_type_dialogue.h"
#include "game/settings/setting_dialogue.h"
#include "game/settings/setting_toggle_type_dialogue.h"
#include "game/settings/sounds.h"
#include "game/state/pref_keys.h"
#include "packages/vehicle/controller_settings.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

using namespace pref_keys;

// Builds a small scene around one settings script at a time, then checks toggles, stored
// preferences, the sound objects and whether the window is on. Build loads the scene, refills the
// shared pointers and refs, runs a frame and returns the script; Full and Toggles add the wiring
// for two of the scripts. Preferences outlive a Build within a test, so they are set before it,
// and a second Build stands for the next run. Refs and script references taken from an earlier
// Build must not be used after a new one.
struct SettingsDialogsTest : WidgetFixture {
    SceneObject* window = nullptr;
    SceneObject* holder = nullptr;  // the scene's music and effects
    Ref<AudioListener> listener;
    Ref<Toggle> tilt, buttons, steering, arrow, soundOn, soundOff;
    Ref<iButton> soundButton;
    Ref<Sounds> sounds;

    SettingsDialogsTest() {
        AddSound();
        rt.AddSystem<SceneGraphics>();
    }

    // A window (off), its toggles, a main camera with the listener and a sound switch; `add`
    // puts the settings script under test on an object that is on.
    template <class T>
    T& Build(std::function<void(T&)> setUp = {}, bool camera = true) {
        // Filled inside the load callback and dereferenced after it, so the callback has to run
        // before Load returns.
        T* script = nullptr;
        Load([&](Scene& s) {
            window = &s.CreateObject("Window");
            window->AddComponent<Dialogue>();
            auto toggle = [&](const char* name) { return Ref<Toggle>(window->AddChild(name).AddComponent<Toggle>()); };
            tilt = toggle("Tilt"), buttons = toggle("Buttons"), steering = toggle("Steering");
            arrow = toggle("Arrow"), soundOn = toggle("Sound On"), soundOff = toggle("Sound Off");
            SceneObject& button = window->AddChild("Sound Button");
            button.AddComponent<Image>();
            soundButton = button.AddComponent<iButton>();
            soundButton->OnImage.name = "sound_on";
            soundButton->OffImage.name = "sound_off";
            // Off before the script's first frame, so a window found on afterwards was opened by
            // the script.
            window->SetActive(false);
            // Without a camera the listener ref is not assigned, so Heard, which dereferences it,
            // must not be called in such a scene.
            if (camera) {
                SceneObject& cam = s.CreateObject("Main Camera");
                cam.AddComponent<Camera>();
                listener = cam.AddComponent<AudioListener>();
            }
            holder = &s.CreateObject("Sounds");
            Speaker(*holder, "Music").playOnAwake = true;
            Sounds& sw = s.CreateObject("Sound Switch").AddComponent<Sounds>();
            sw.audioListener = listener;
            sw.soundsObj = *holder;
            sounds = sw;
            script = &s.CreateObject("Settings").AddComponent<T>();
            // Runs while the scene is still loading, so the script has its references before its
            // first frame. The default empty function is skipped.
            if (setUp) setUp(*script);
        });
        Frame();
        return *script;
    }
    // The Arrow toggle is not handed over, so this window has nothing to show for a stored
    // "Arrow".
    SettingDialogue& Full() {
        return Build<SettingDialogue>([&](SettingDialogue& d) {
            d.dialogue = *window->GetComponent<Dialogue>();
            d.Tilt = tilt, d.Buttons = buttons, d.Steering = steering;
            d.soundButton = soundButton;
            d.sounds = sounds;
        });
    }
    // The script gets neither the Buttons toggle nor the listener or the sound switch; what it
    // does to the listener has to go through the scene's main camera.
    SettingToggleTypeDialogue& Toggles(bool camera = true) {
        return Build<SettingToggleTypeDialogue>(
            [&](SettingToggleTypeDialogue& d) {
                d.SettingDialogueObj = *window;
                d.Tilt = tilt, d.Arrow = arrow, d.Steering = steering;
                d.SoundOn = soundOn, d.SoundOff = soundOff;
            },
            camera);
    }
    // Lists the toggles that are on in a fixed order, each name with a trailing space. One
    // comparison therefore also proves that the others are off: "Tilt SoundOff " means exactly
    // those two.
    std::string On() const {
        std::string s;
        for (const auto& [t, name] : {std::pair{tilt, "Tilt "}, {buttons, "Buttons "},
                                      {steering, "Steering "}, {arrow, "Arrow "},
                                      {soundOn, "SoundOn "}, {soundOff, "SoundOff "}})
            if (t->isOn()) s += name;
        return s;
    }
    bool Heard() const { return listener->enabled() && holder->activeSelf(); }
    std::string Picture() const { return soundButton->object().GetComponent<Image>()->sprite().name; }
    // Looks for the key itself instead of reading a value, so a stored 0 or empty text still
    // counts as stored.
    bool Stored(std::string_view key) {
        for (const PrefEntry& e : prefs().All())
            if (e.key == key) return true;
        return false;
    }
    MobileControlMode Mode() { return rt.GetService<ControllerSettings>().mobileController; }
};

// No preference is set before Full, so everything checked here is what missing keys lead to.
TEST_F(SettingsDialogsTest, AFreshInstallOpensTheFullWindowWithSteeringOnAndTheSceneSilent) {
    Full();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(On(), "Steering ");
    EXPECT_EQ(soundButton->state, "Off");
    EXPECT_EQ(Picture(), "sound_off");
    EXPECT_FALSE(listener->enabled());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(rt.System<SoundSystem>()->backend().EffectiveGain(), 0.0f);
    EXPECT_FALSE(Stored(kControls));  // laying out the toggles stores nothing
}

TEST_F(SettingsDialogsTest, EachWindowOpensByItselfOnlyWhileNoSchemeIsStored) {
    struct Case {
        const char* controls;
        int confirmed;
        bool full, toggles, buttons;
    };
    // An empty scheme counts as none. With "" and 1 the full window stays shut because it also
    // heeds the confirmed flag, while the other two ignore it. With "Arrow" and 0 all three stay
    // shut although nothing was confirmed.
    for (const Case c : {Case{"", 0, true, true, true}, Case{"", 1, false, true, true},
                         Case{"Arrow", 0, false, false, false}}) {
        SCOPED_TRACE(std::string(c.controls) + " / " + std::to_string(c.confirmed));
        prefs().SetString(kControls, c.controls);
        prefs().SetInt(kShowSettingDialogue, c.confirmed);
        Full();
        EXPECT_EQ(window->activeSelf(), c.full);
        Toggles();
        EXPECT_EQ(window->activeSelf(), c.toggles);
        Build<SettingButtonTypeDialogue>([&](auto& d) { d.SettingDialogueObj = *window; });
        EXPECT_EQ(window->activeSelf(), c.buttons);
    }
}

TEST_F(SettingsDialogsTest, StoredSchemesSwitchOnTheirToggleAndUnknownOnesNone) {
    struct Case {
        const char* controls;
        const char* full;
        const char* toggles;
    };
    // Names must match exactly, so "steering" switches nothing on. "Buttons" and "Arrow" each come
    // up empty in the window that lacks that toggle. SoundOff is on in each toggle-window result
    // because no sound value is stored.
    for (const Case c : {Case{"Steering", "Steering ", "Steering SoundOff "},
                         Case{"Tilt", "Tilt ", "Tilt SoundOff "},
                         Case{"Buttons", "Buttons ", "SoundOff "},
                         Case{"Arrow", "", "Arrow SoundOff "},
                         Case{"steering", "", "SoundOff "}}) {
        SCOPED_TRACE(c.controls);
        prefs().SetString(kControls, c.controls);
        Full();
        EXPECT_EQ(On(), c.full);
        Toggles();
        EXPECT_EQ(On(), c.toggles);
    }
}

TEST_F(SettingsDialogsTest, SeveralControlTogglesOnStoreInEachWindowsOwnOrder) {
    SettingDialogue& full = Full();
    // These toggles share no group, so all three can be on at once, and the order in which they
    // are switched on differs from the order in which they win.
    steering->SetIsOn(true), buttons->SetIsOn(true), tilt->SetIsOn(true);
    full.HIdeDialogue();
    EXPECT_EQ(prefs().GetString(kControls), "Tilt");
    EXPECT_EQ(Mode(), MobileControlMode::Gyro);
    // Taking away the winner each time reveals the next in line: Tilt, then Buttons, then
    // Steering.
    tilt->SetIsOn(false);
    full.SetControls();
    EXPECT_EQ(prefs().GetString(kControls), "Buttons");
    EXPECT_EQ(Mode(), MobileControlMode::TouchScreen);
    buttons->SetIsOn(false);
    full.SetControls();
    EXPECT_EQ(prefs().GetString(kControls), "Steering");
    EXPECT_EQ(Mode(), MobileControlMode::SteeringWheel);

    // The full window left the mode at SteeringWheel. Storing Tilt and Arrow from here would show
    // up as a change if this window set the mode too.
    SettingToggleTypeDialogue& toggles = Toggles();
    for (const auto& t : {tilt, arrow, steering}) t->SetIsOn(true);
    toggles.SetControls();
    EXPECT_EQ(prefs().GetString(kControls), "Tilt");
    tilt->SetIsOn(false);
    toggles.SetControls();
    EXPECT_EQ(prefs().GetString(kControls), "Arrow");
    EXPECT_EQ(Mode(), MobileControlMode::SteeringWheel);  // this window leaves the mode alone
}

TEST_F(SettingsDialogsTest, ClosingWithNoControlToggleOnKeepsTheSchemeAndConfirms) {
    SettingDialogue& full = Full();
    // Steering is on by default after a fresh start, so it has to be switched off to leave no
    // control toggle on.
    steering->SetIsOn(false);
    full.HIdeDialogue();
    Run(0.2);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(Stored(kControls));
    EXPECT_EQ(prefs().GetInt(kShowSettingDialogue), 1);
    // Still no scheme is stored, so the confirmed flag alone keeps the window shut.
    Full();  // the next run: no longer opens by itself
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(SettingsDialogsTest, SoundOnOffFromAMissingKeyTurnsSoundOnThenOff) {
    SettingDialogue& full = Full();
    full.SoundOnOff();
    EXPECT_EQ(prefs().GetInt(kSound), 1);
    EXPECT_EQ(Picture(), "sound_on");
    EXPECT_TRUE(Heard());
    // The gain is read after a frame, while the listener and the holder are checked straight after
    // the call.
    Frame();
    EXPECT_EQ(rt.System<SoundSystem>()->backend().EffectiveGain(), 1.0f);
    full.SoundOnOff();
    EXPECT_EQ(prefs().GetInt(kSound), 0);
    EXPECT_EQ(Picture(), "sound_off");
    EXPECT_FALSE(Heard());
}

TEST_F(SettingsDialogsTest, AnUnsetSoundButtonStillStoresAndSwitches) {
    SettingDialogue& full = Full();
    // Cleared only after the first frame, so the calls below are what meet the missing button.
    full.soundButton = nullptr;
    full.SoundOn();
    EXPECT_EQ(prefs().GetInt(kSound), 1);
    EXPECT_TRUE(Heard());
    // Nothing is checked afterwards: the call only has to return with no button set.
    full.SetUI();
}

TEST_F(SettingsDialogsTest, QualityOnThenOffEndsAtLevelThreeWithQualityZero) {
    SettingDialogue& full = Full();
    full.QualityOn();
    EXPECT_EQ(QualityLevelOf(rt), 2);
    EXPECT_EQ(prefs().GetInt(kQuality), 1);
    // The stored flag is not the level: on gives level 2 and flag 1, off gives level 3 and flag 0.
    full.QualityOff();
    EXPECT_EQ(QualityLevelOf(rt), 3);
    EXPECT_EQ(prefs().GetInt(kQuality), 0);
}

TEST_F(SettingsDialogsTest, OnlyOneMeansOnForTheSoundSwitchButAnyNonZeroForTheToggleWindow) {
    // 2 is neither 0 nor 1, so it separates the two readings: the toggle window shows sound on
    // while the scene stays silent.
    prefs().SetInt(kSound, 2);
    Toggles();
    EXPECT_EQ(On(), "SoundOn ");
    EXPECT_FALSE(Heard());
    prefs().SetInt(kSound, 1);
    Toggles();
    EXPECT_TRUE(Heard());
}

TEST_F(SettingsDialogsTest, TheToggleWindowAppliesSoundThroughTheMainCameraAndCloses) {
    prefs().SetInt(kSound, 1);
    SettingToggleTypeDialogue& d = Toggles();
    soundOn->SetIsOn(false), soundOff->SetIsOn(true);
    d.SetControls();
    EXPECT_FALSE(listener->enabled());
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().GetInt(kSound, 9), 0);
    EXPECT_EQ(prefs().GetInt(kShowSettingDialogue), 1);
    Run(0.2);
    EXPECT_FALSE(window->activeSelf());

    // The window is already off here, but the script sits on its own object, so SetControls still
    // works.
    soundOff->SetIsOn(false), soundOn->SetIsOn(true);
    d.SetControls();
    EXPECT_TRUE(listener->enabled());
    EXPECT_EQ(prefs().GetInt(kSound), 1);

    soundOn->SetIsOn(false);  // neither: sound is left as it is
    d.SetControls();
    EXPECT_EQ(prefs().GetInt(kSound), 1);
}

TEST_F(SettingsDialogsTest, TheToggleWindowWithoutAMainCameraStillStoresAndCloses) {
    // With no listener to look at, only the stored value and the closing can be checked.
    SettingToggleTypeDialogue& d = Toggles(false);
    soundOff->SetIsOn(false), soundOn->SetIsOn(true);
    d.SetControls();
    EXPECT_EQ(prefs().GetInt(kSound), 1);
    Run(0.2);
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(SettingsDialogsTest, ButtonsStoreAtOnceLogAndLeaveTheWindowOpen) {
    auto& d = Build<SettingButtonTypeDialogue>([&](auto& s) { s.SettingDialogueObj = *window; });
    d.SelectArrow();
    EXPECT_EQ(prefs().GetString(kControls), "Arrow");
    d.SelectTilt();
    EXPECT_EQ(prefs().GetString(kControls), "Tilt");
    d.SelectSteering();
    // The other windows are given the same 0.2 to close, so one still open after it was not
    // closing.
    Run(0.2);
    EXPECT_EQ(prefs().GetString(kControls), "Steering");
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(Stored(kShowSettingDialogue));
    // Only the last three lines count, since loading the scene may have logged others before them.
    const std::vector<std::string> tail(log->lines.end() - 3, log->lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Arrow Selected", "Tilt Selected", "Steering Selected"}));
}

TEST_F(SettingsDialogsTest, TheToggleWindowsHandlersLogTheirLines) {
    SettingToggleTypeDialogue& d = Toggles();
    log->lines.clear();
    // The comma operator runs the calls left to right, which fixes the order of the lines.
    // SelectJoyStick logs the same text as SelectSteering, hence the second "Steering Selected".
    d.SelectSteering(), d.SelectArrow(), d.SelectTilt(), d.SelectJoyStick(), d.SoundON(), d.SoundOFF();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"Steering Selected", "Arrow Selected",
                                                    "Tilt Selected", "Steering Selected",
                                                    "Sound is ON", "Sound is OFF"}));
}

}  // namespace
}  // namespace parkade
