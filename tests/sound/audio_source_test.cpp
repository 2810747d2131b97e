// Sound components on the null backend: what the settings and the vehicle sound switch rely on.
#include <gtest/gtest.h>

#include "engine/audio_backend/null_audio.h"
#include "engine/core/built_scene.h"
#include "engine/sound/audio_source.h"
#include "engine/sound/sound_system.h"

using namespace parkade;

namespace {

// Everything is built in the constructor, so each test starts with a loaded scene and a silent
// speaker. `obj` and `sound` only point at things the runtime holds.
struct SoundFixture : ::testing::Test {
    Runtime rt;
    SoundData beep;
    SoundSystem* sound = nullptr;
    SceneObject* obj = nullptr;
    SoundFixture() {
        beep.name = "beep";
        beep.samples.assign(44100, 1000);  // one second
        // The lookup answers for "beep" alone and gives null for other names, which is the case
        // the unknown clip test relies on.
        sound = &rt.AddSystem<SoundSystem>(rt, std::make_unique<NullAudio>(),
                                           [this](std::string_view n) -> const SoundData* {
                                               return n == "beep" ? &beep : nullptr;
                                           });
        // Add only stores the builder. It runs in LoadSceneNow, so `obj` is null until that call
        // has returned.
        rt.scenes().Add("S", BuiltScene([this](Scene& s) {
            auto& cam = s.CreateObject("Camera");
            cam.AddComponent<AudioListener>();
            obj = &s.CreateObject("Speaker");
            obj->AddComponent<AudioSource>().clip.name = "beep";
        }));
        rt.LoadSceneNow("S");
    }
};

TEST_F(SoundFixture, PlaysForTheClipLengthAndStopsWhenSwitchedOff) {
    auto* src = obj->GetComponent<AudioSource>();
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    rt.RunFrame(0.5);
    EXPECT_TRUE(src->isPlaying());
    // Playback must stop at once, as no frame runs before the check.
    obj->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    obj->SetActive(true);
    src->Play();
    // Five frames of 0.3 make 1.5 seconds, well past the clip's one second.
    for (int i = 0; i < 5; ++i) rt.RunFrame(0.3);
    EXPECT_FALSE(src->isPlaying());  // a one-second clip without loop has ended
}

TEST_F(SoundFixture, ListenerSwitchSilencesEverything) {
    EXPECT_GT(sound->backend().EffectiveGain(), 0.0f);
    // The gain has to drop to zero in the call itself and come back the same way, as no frame runs
    // in this test.
    rt.activeScene()->FindRoot("Camera")->GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_EQ(sound->backend().EffectiveGain(), 0.0f);
    rt.activeScene()->FindRoot("Camera")->GetComponent<AudioListener>()->SetEnabled(true);
    EXPECT_GT(sound->backend().EffectiveGain(), 0.0f);
}

TEST_F(SoundFixture, UnknownClipIsLoggedOnceAndPlaysNothing) {
    auto sink = std::make_shared<MemoryLogSink>();
    // Added after the scene has loaded, so the single line counted below can come only from the
    // two Play calls.
    rt.log().AddSink(sink);
    auto* src = obj->GetComponent<AudioSource>();
    src->clip.name = "nope";
    src->Play();
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(sink->lines.size(), 1u);
}

}  // namespace
