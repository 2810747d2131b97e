// The game's own settings: the volumes that reach the sound backend, the graphics level the
// player picks, and the click that every menu button plays.
#include <gtest/gtest.h>

#include "engine/audio_backend/null_audio.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/render_backend/quality.h"
#include "engine/ui/button.h"
#include "engine/graphics/display_settings.h"
#include "game/settings/button_clicks.h"
#include "game/settings/display_toggles.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/sound_volume.h"
#include "game/state/pref_keys.h"
#include "tests/game_widgets/widget_fixture.h"
#include "tests/settings/recording_audio.h"

namespace parkade {
namespace {

using namespace pref_keys;

// Sound and graphics systems are added before a test loads its scene, and the one clip is a
// constant tone, long enough to play.
struct GameSettingsTest : WidgetFixture {
    SoundData clip_;
    GameSettingsTest() {
        AddSound();
        rt.AddSystem<SceneGraphics>();
        clip_.name = "tone";
        clip_.samples.assign(44100, 1000);
    }
    float Gain() { return rt.System<SoundSystem>()->backend().EffectiveGain(); }
};

TEST_F(GameSettingsTest, MusicAndEffectsVolumesReachTheirVoicesAtOnceAndOnTheNextScene) {
    RecordingAudio::Record record;
    rt.AddSystem<SoundSystem>(rt, std::make_unique<RecordingAudio>(record),
                              [this](std::string_view) -> const SoundData* { return &clip_; });
    // build runs again at each Load() and points these at the new scene's components, so they must
    // not be used between scenes.
    Slider* music = nullptr;
    Slider* effects = nullptr;
    Text* musicLabel = nullptr;
    SoundVolume* volume = nullptr;
    AudioSource* song = nullptr;
    AudioSource* engine = nullptr;
    auto build = [&](Scene& s) {
        s.CreateObject("Ears").AddComponent<AudioListener>();
        SceneObject& o = s.CreateObject("Volume");
        music = &o.AddChild("Music").AddComponent<Slider>();
        effects = &o.AddChild("Effects").AddComponent<Slider>();
        // The sliders run in percent, while the sound system's volumes run from 0 to 1.
        music->maxValue = effects->maxValue = 100;
        musicLabel = &o.AddChild("Music Value").AddComponent<Text>();
        volume = &o.AddComponent<SoundVolume>();
        volume->musicSlider = *music, volume->effectsSlider = *effects;
        volume->musicText = *musicLabel;
        song = &s.CreateObject("Song").AddComponent<AudioSource>();
        // The song is marked as music and has a volume of its own, 0.5, which the music setting
        // multiplies. The engine is not marked, so it follows the effects setting.
        song->music = true, song->volume = 0.5f, song->clip.name = "tone";
        engine = &s.CreateObject("Engine").AddComponent<AudioSource>();
        engine->clip.name = "tone";
    };
    // Volumes are kept by source number: song and engine are 1 and 2 in the first scene, 3 and 4
    // in the second. at() throws if no volume was recorded for the number.
    auto songVolume = [&] { return record.sourceVolume.at(1); };
    auto engineVolume = [&] { return record.sourceVolume.at(2); };
    Load(build);
    Frame();
    song->Play(), engine->Play();
    EXPECT_EQ(songVolume(), 0.5f);  // missing: full volume
    EXPECT_EQ(engineVolume(), 1.0f);
    EXPECT_EQ(music->value(), 100.0f);
    EXPECT_EQ(musicLabel->text(), "100");

    // 39.6 is rounded to a whole 40 percent before it is used: 0.5 * 0.40 = 0.2, where the
    // unrounded value would give 0.198.
    volume->SetMusicVolume(39.6f);  // playing voices follow at once
    EXPECT_FLOAT_EQ(songVolume(), 0.2f);
    EXPECT_EQ(engineVolume(), 1.0f);
    EXPECT_EQ(prefs().GetInt(kMusicVolume), 40);
    EXPECT_EQ(musicLabel->text(), "40");
    volume->SetEffectsVolume(25);
    EXPECT_FLOAT_EQ(engineVolume(), 0.25f);
    // A one-shot takes the effects volume as well: 1.0 * 0.25.
    engine->PlayOneShot();
    EXPECT_FLOAT_EQ(record.oneShotVolumes.back(), 0.25f);

    // The sound system outlives a scene, so without this the old volumes would still be in it and
    // the checks below would pass even if the store were never read.
    rt.System<SoundSystem>()->SetVolumes(1, 1);  // as a fresh run would start
    record.sourceVolume.clear();
    Load(build);
    Frame();
    song->Play(), engine->Play();
    EXPECT_FLOAT_EQ(record.sourceVolume.at(3), 0.2f);
    EXPECT_FLOAT_EQ(record.sourceVolume.at(4), 0.25f);
    EXPECT_EQ(effects->value(), 25.0f);

    // 400 percent would be a factor of 4; it is held to 1.
    prefs().SetInt(kMusicVolume, 400);  // a hand-edited store stays in range
    Load(build);
    Frame();
    EXPECT_EQ(rt.System<SoundSystem>()->musicVolume(), 1.0f);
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
    // A pick is stored twice: the level itself, and this older-style flag that the settings window
    // reads, 1 at level 2 and 0 at level 3. The default of 9 tells a missing value from a stored
    // 0.
    EXPECT_EQ(prefs().GetInt(kQuality, 9), 1);  // level 2 is the window's QualityOn
    picker->Higher();
    EXPECT_EQ(QualityLevelOf(rt), 3);
    EXPECT_EQ(prefs().GetInt(kQuality, 9), 0);
    // Two steps from level 3: the first reaches 4, the second has nowhere to go.
    picker->Higher(), picker->Higher();
    EXPECT_EQ(QualityLevelOf(rt), 4);  // the top of the table holds
    EXPECT_EQ(label->text(), QualityAt(4).name);
    // Six steps down from level 4 are two more than there are, so this also checks that 0 holds.
    for (int i = 0; i < 6; ++i) picker->Lower();
    EXPECT_EQ(QualityLevelOf(rt), 0);
    // The second argument counts only when nothing is stored. A stored 0 is a real pick and must
    // not be taken for a missing one, which would give 2 here.
    EXPECT_EQ(ChosenGraphicsLevel(prefs(), 2), 0);
    // A stored level beyond the table comes back as its last entry.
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
        // Switched off before ButtonClicks is added, so the button inside must be found although
        // its window is inactive.
        window.SetActive(false);
        menu.AddComponent<ButtonClicks>().clickSound = click;
    });
    // The cast is unchecked: it holds only while the fixture's sound system runs on NullAudio.
    auto& backend = static_cast<NullAudio&>(rt.System<SoundSystem>()->backend());
    const int before = backend.OneShotsPlaying();
    shown->Press();
    hidden->object().parent()->SetActive(true);
    hidden->Press();
    EXPECT_EQ(backend.OneShotsPlaying(), before + 2);
    // Nothing else is stopped and no frame runs: the missing listener alone takes the gain to 0.
    listener->SetEnabled(false);
    EXPECT_EQ(Gain(), 0.0f);
}

}  // namespace
}  // namespace parkade

namespace parkade {
namespace {

TEST_F(GameSettingsTest, DisplayTogglesShowTheDisplayAndPassAChangeToTheWindowLoopOnce) {
    // One object shared by the toggles and the window loop: the toggles write a wish into it and
    // the loop collects it with TakeChanges().
    DisplaySettings& display = rt.GetService<DisplaySettings>();
    display.fullscreen = true;
    Toggle* fullscreen = nullptr;
    Toggle* vsync = nullptr;
    SceneObject* window = nullptr;
    Load([&](Scene& s) {
        window = &s.CreateObject("Window");
        fullscreen = &window->AddChild("Fullscreen").AddComponent<Toggle>();
        vsync = &window->AddChild("Vsync").AddComponent<Toggle>();
        auto& d = window->AddComponent<DisplayToggles>();
        d.fullscreenToggle = *fullscreen, d.vsyncToggle = *vsync;
        // Wired as a scene would do it, so a press goes from the toggle through DisplayToggles to
        // the settings. The lambdas hold a reference to the component and are valid only as long
        // as it lives.
        fullscreen->onValueChanged.AddListener([&d](bool on) { d.SetFullscreen(on); });
        vsync->onValueChanged.AddListener([&d](bool on) { d.SetVsync(on); });
    });
    EXPECT_TRUE(fullscreen->isOn());
    EXPECT_TRUE(vsync->isOn());
    EXPECT_FALSE(display.TakeChanges());  // showing the state asks for nothing
    EXPECT_TRUE(VsyncChosen(prefs()));

    // One press has to reach three places: the shared settings, the store and the pending change.
    vsync->Press();
    EXPECT_FALSE(display.vsync);
    EXPECT_FALSE(VsyncChosen(prefs()));
    EXPECT_TRUE(display.TakeChanges());
    // Taking the change clears it, so the loop applies it only once.
    EXPECT_FALSE(display.TakeChanges());

    display.fullscreen = false;  // F11 in the window
    // The toggles read the display again when their window is shown, so switching it off and on is
    // what brings the outside change in.
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_FALSE(fullscreen->isOn());
}

}  // namespace
}  // namespace parkade
