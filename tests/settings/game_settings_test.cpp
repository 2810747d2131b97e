// The game's own settings: the volume that reaches the sound backend, the graphics level the
// player picks, and the click that every menu button plays.
#include <gtest/gtest.h>

#include "engine/audio/null_audio.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/render/quality.h"
#include "engine/ui/button.h"
#include "game/settings/button_clicks.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/sound_volume.h"
#include "game/state/pref_keys.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

using namespace pref_keys;

struct GameSettingsTest : WidgetFixture {
    GameSettingsTest() {
        AddSound();
        rt.AddSystem<SceneGraphics>();
    }
    float Gain() { return rt.System<SoundSystem>()->backend().EffectiveGain(); }
};

TEST_F(GameSettingsTest, TheVolumeReachesTheBackendAtOnceAndOnTheNextScene) {
    Slider* slider = nullptr;
    Text* label = nullptr;
    SoundVolume* volume = nullptr;
    auto build = [&](Scene& s) {
        s.CreateObject("Ears").AddComponent<AudioListener>();
        SceneObject& o = s.CreateObject("Volume");
        slider = &o.AddChild("Slider").AddComponent<Slider>();
        slider->maxValue = 100;
        label = &o.AddChild("Value").AddComponent<Text>();
        volume = &o.AddComponent<SoundVolume>();
        volume->slider = *slider;
        volume->valueText = *label;
    };
    Load(build);
    Frame();
    EXPECT_EQ(Gain(), 1.0f);  // missing: full volume
    EXPECT_EQ(slider->value(), 100.0f);
    EXPECT_EQ(label->text(), "100");

    volume->SetVolume(39.6f);
    EXPECT_FLOAT_EQ(Gain(), 0.4f);
    EXPECT_EQ(prefs().GetInt(kSoundVolume), 40);
    EXPECT_EQ(label->text(), "40");

    rt.System<SoundSystem>()->backend().SetMasterGain(1);  // as a fresh run would start
    Load(build);
    Frame();
    EXPECT_FLOAT_EQ(Gain(), 0.4f);
    EXPECT_EQ(slider->value(), 40.0f);

    prefs().SetInt(kSoundVolume, 400);  // a hand-edited store stays in range
    Load(build);
    Frame();
    EXPECT_EQ(Gain(), 1.0f);
}

TEST_F(GameSettingsTest, PickingAGraphicsLevelStepsTheTableAndRemembersIt) {
    GraphicsSettings* picker = nullptr;
    Text* label = nullptr;
    Load([&](Scene& s) {
        SceneObject& o = s.CreateObject("Graphics");
        label = &o.AddChild("Level").AddComponent<Text>();
        SettingDialogue& window = s.CreateObject("Settings").AddComponent<SettingDialogue>();
        picker = &o.AddComponent<GraphicsSettings>();
        picker->levelText = *label;
        picker->settings = window;
    });
    prefs().SetString(kControls, "Steering");  // keep the window from opening by itself
    EXPECT_EQ(ChosenGraphicsLevel(prefs(), 0), 0);  // no pick yet: the machine's level
    SetQualityLevel(rt, 1);
    picker->Higher();
    EXPECT_EQ(QualityLevelOf(rt), 2);
    EXPECT_EQ(prefs().GetInt(kQuality, 9), 1);  // level 2 is the window's QualityOn
    picker->Higher();
    EXPECT_EQ(QualityLevelOf(rt), 3);
    EXPECT_EQ(prefs().GetInt(kQuality, 9), 0);
    picker->Higher(), picker->Higher();
    EXPECT_EQ(QualityLevelOf(rt), 4);  // the top of the table holds
    EXPECT_EQ(label->text(), QualityAt(4).name);
    for (int i = 0; i < 6; ++i) picker->Lower();
    EXPECT_EQ(QualityLevelOf(rt), 0);
    EXPECT_EQ(ChosenGraphicsLevel(prefs(), 2), 0);
    prefs().SetInt(kGraphicsLevel, 99);
    EXPECT_EQ(ChosenGraphicsLevel(prefs(), 0), 4);
}

TEST_F(GameSettingsTest, EveryButtonUnderTheObjectClicksAndTheClickFollowsTheListener) {
    Button* shown = nullptr;
    Button* hidden = nullptr;
    AudioListener* listener = nullptr;
    Load([&](Scene& s) {
        listener = &s.CreateObject("Ears").AddComponent<AudioListener>();
        SceneObject& menu = s.CreateObject("Menu");
        AudioSource& click = Speaker(menu, "Click");
        shown = &menu.AddChild("Play").AddComponent<Button>();
        SceneObject& window = menu.AddChild("Window");
        hidden = &window.AddChild("OK").AddComponent<Button>();
        window.SetActive(false);
        menu.AddComponent<ButtonClicks>().clickSound = click;
    });
    auto& backend = static_cast<NullAudio&>(rt.System<SoundSystem>()->backend());
    const int before = backend.OneShotsPlaying();
    shown->Press();
    hidden->object().parent()->SetActive(true);
    hidden->Press();
    EXPECT_EQ(backend.OneShotsPlaying(), before + 2);
    listener->SetEnabled(false);
    EXPECT_EQ(Gain(), 0.0f);
}

}  // namespace
}  // namespace parkade
