// The window's hand-over of the sounds built ahead: each reaches the sound device as its worker
// finishes, and the library keeps none of their samples meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/sound_hand_over.h"
#include "engine/audio_backend/null_audio.h"
#include "engine/core/built_scene.h"

namespace parkade {
namespace {

SoundData HandOverTone(const char* name, size_t samples) {
    SoundData d;
    d.name = name;
    d.samples.assign(samples, 7);
    return d;
}

constexpr Recipe<SoundData> kHandOverSounds[] = {
    {"music", [] { return HandOverTone("music", 1 << 18); }},
    {"horn", [] { return HandOverTone("horn", 300); }},
    {"broken", []() -> SoundData { throw std::runtime_error("no such note"); }},
};

TEST(SoundHandOver, FinishedSoundsReachTheDeviceAndFailuresWaitForTheirScene) {
    Runtime rt;
    AssetLibrary lib;
    lib.AddSounds(kHandOverSounds);
    std::vector<std::string> uploaded;
    SoundSystem& sound = rt.AddSystem<SoundSystem>(
        rt, std::make_unique<NullAudio>(), [&](std::string_view n) { return lib.Sound(n); },
        [&](std::string_view n) {
            uploaded.emplace_back(n);
            lib.ReleaseSoundSamples(n);
        });
    rt.scenes().Add("S", BuiltScene([](Scene&) {}));
    rt.LoadSceneNow("S");

    lib.BuildSoundsAhead();
    SoundHandOver& handOver = rt.AddSystem<SoundHandOver>(lib, sound);
    for (int frame = 0; frame < 5000 && !handOver.finished(); ++frame) {
        rt.RunFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(handOver.finished());
    std::sort(uploaded.begin(), uploaded.end());
    EXPECT_EQ(uploaded, (std::vector<std::string>{"horn", "music"}));
    bool pending = true;
    EXPECT_TRUE(lib.SoundsWaitingAhead(pending).empty());
    EXPECT_FALSE(pending);

    // The failed recipe throws where a scene asks for it, as it would have without the workers;
    // a handed-over sound asked for again is built again whole.
    EXPECT_THROW(lib.Sound("broken"), std::runtime_error);
    EXPECT_EQ(lib.Sound("music")->samples.size(), size_t{1} << 18);
}

}  // namespace
}  // namespace parkade
