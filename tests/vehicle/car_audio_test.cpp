// The car's sounds on the null audio backend: the engine loop follows the controller's pitch and
// volume, the tyres squeal while sliding, a hit plays once per collision, and switching the car's
// "All Audio Sources" child off silences all of it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio_backend/null_audio.h"
#include "engine/sound/audio_source.h"
#include "engine/sound/sound_system.h"
#include "packages/vehicle/car_audio.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct CarAudioTest : VehicleFixture {
    SoundData clip;
    NullAudio* audio = nullptr;
    CarAudio* sounds = nullptr;
    SceneObject* holder = nullptr;

    CarAudioTest() {
        clip.samples.assign(11025, 800);  // a quarter of a second
        clip.loopable = true;
        auto backend = std::make_unique<NullAudio>();
        audio = backend.get();
        rt.AddSystem<SoundSystem>(rt, std::move(backend),
                                  [this](std::string_view) -> const SoundData* { return &clip; });
    }
    // The flat track with a listener, a wall across the road 30 m ahead, and the car's sounds
    // made from nothing (the controller's audio child gets its three voices).
    void LoadTrack() {
        LoadFlat([](Scene& s) {
            s.CreateObject("Ears").AddComponent<AudioListener>();
            SceneObject& wall = s.CreateObject("Wall");
            wall.SetPosition({0, 1, 30});
            wall.AddComponent<BoxCollider>().SetSize({20, 2, 1});
        });
        holder = car->audioSources();
        sounds = &holder->AddComponent<CarAudio>();
    }
    AudioSource& Engine() { return *sounds->engineSound; }
    AudioSource& Skid() { return *sounds->skidSound; }
};

TEST_F(CarAudioTest, EnginePitchRisesWithSpeedAndTheCarFallsSilentWithItsAudioChild) {
    LoadTrack();
    Steps(5);
    ASSERT_EQ(sounds->car(), car);
    EXPECT_TRUE(Engine().isPlaying());
    EXPECT_EQ(Engine().clip.name, "engine_loop");
    const float idlePitch = Engine().pitch, idleVolume = Engine().volume;
    EXPECT_NEAR(idlePitch, 1, 0.05f);

    car->SetOverrideInput(1, 0, 0);
    float last = idlePitch;
    for (int i = 0; i < 4; ++i) {
        Seconds(0.4);
        SCOPED_TRACE(::testing::Message() << car->speed() << " km/h");
        EXPECT_GT(Engine().pitch, last + 0.02f);
        last = Engine().pitch;
    }
    EXPECT_GT(Engine().volume, idleVolume);
    EXPECT_LE(Engine().volume, 0.45f);  // the voice's own volume is its loudest

    holder->SetActive(false);  // what the game's Car.SoundOff does
    EXPECT_FALSE(Engine().isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(Engine().isPlaying());
    EXPECT_FALSE(Skid().isPlaying());
    holder->SetActive(true);
    Steps(1);
    EXPECT_TRUE(Engine().isPlaying());
}

TEST_F(CarAudioTest, HitsWhileSilentAreNotPlayedLaterAndAHitPlaysOnce) {
    LoadTrack();
    Steps(5);
    holder->SetActive(false);
    car->SetOverrideInput(1, 0, 0);
    ASSERT_TRUE(Until([&] { return car->sound().lastHitSpeed > 5; }, 6));  // into the wall
    holder->SetActive(true);
    Steps(2);
    EXPECT_EQ(audio->OneShotsPlaying(), 0);

    // Back off and drive into the wall again, heard this time.
    car->SetGear(CarController::kReverse);
    car->SetOverrideInput(1, 0, 0);
    Seconds(2.5);
    car->SetGear(CarController::kDrive);
    const uint32_t before = car->sound().hits;
    ASSERT_TRUE(Until([&] { return car->sound().hits > before; }, 8));
    EXPECT_GT(car->sound().lastHitSpeed, 3);
    Steps(1);
    EXPECT_EQ(audio->OneShotsPlaying(), 1);
    Seconds(1);  // the quarter-second knock is over
    EXPECT_EQ(audio->OneShotsPlaying(), 0);
}

TEST_F(CarAudioTest, TyresSquealWhileSlidingAndStopAfter) {
    LoadTrack();
    car->SetOverrideInput(1, 0, 0);
    Seconds(2.5);
    EXPECT_FALSE(Skid().isPlaying());
    car->SetOverrideInput(0, 0, 1);
    car->SetOverrideHandbrake(true);
    ASSERT_TRUE(Until([&] { return Skid().isPlaying(); }, 2));
    EXPECT_GT(Skid().volume, 0);
    car->SetOverrideHandbrake(false);
    car->SetOverrideInput(0, 1, 0);
    EXPECT_TRUE(Until([&] { return !Skid().isPlaying() && std::fabs(car->speed()) < 1; }, 8));
}

}  // namespace
