#pragma once
// A headless runtime with an in-memory preference store, the tween service and a captured log,
// and a scene built in code by each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio_backend/null_audio.h"
#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/data/memory_pref_store.h"
#include "engine/sound/audio_source.h"
#include "engine/sound/sound_system.h"
#include "engine/tween/tween_service.h"

namespace parkade {

struct WidgetFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;

    Runtime rt;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();

    WidgetFixture() {
        rt.SetPrefs(MakeMemoryPrefStore());
        rt.AddSystem<TweenService>();
        rt.log().AddSink(log);
    }

    // Sound on the null backend: sources "play" a one-second clip, so tests can see which
    // sounds were started.
    void AddSound() {
        beep_.name = "beep";
        beep_.samples.assign(44100, 1000);
        rt.AddSystem<SoundSystem>(rt, std::make_unique<NullAudio>(),
                                  [this](std::string_view n) -> const SoundData* {
                                      return n == "beep" ? &beep_ : nullptr;
                                  });
    }
    static AudioSource& Speaker(SceneObject& parent, std::string name) {
        auto& source = parent.AddChild(std::move(name)).AddComponent<AudioSource>();
        source.clip.name = "beep";
        return source;
    }

    // Builds and opens a scene whose content is made by `build`; each call opens a new scene.
    Scene& Load(std::function<void(Scene&)> build) {
        const std::string name = "Fixture " + std::to_string(++scenes_);
        rt.scenes().Add(name, BuiltScene(std::move(build)));
        EXPECT_TRUE(rt.LoadSceneNow(name));
        return *rt.activeScene();
    }
    void Frame(double seconds = kFrame) { rt.RunFrame(seconds); }
    void Frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
    // Runs frames until `seconds` of real frame time have passed.
    void Run(double seconds, double frame = kFrame) {
        for (double t = 0; t + 1e-9 < seconds; t += frame) rt.RunFrame(frame);
    }
    PrefStore& prefs() { return rt.prefs(); }

private:
    int scenes_ = 0;
    SoundData beep_;
};

}  // namespace parkade
