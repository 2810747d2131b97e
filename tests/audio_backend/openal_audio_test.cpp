// The real OpenAL path with no sound card: OpenAL Soft's null driver for the device, and the
// loopback extension to hear what the mixer makes.
#include "engine/audio_backend/openal_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace parkade {
namespace {

// Before the first OpenAL call in this process: no ALSA probing, a device that always opens.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

SoundData Sine(float hz, float seconds, int rate = 22050) {
    SoundData s;
    s.name = "sine";
    s.sampleRate = rate;
    s.samples.resize(static_cast<size_t>(seconds * rate));
    // The peak of 12000 gives an RMS near 8485, far above the 1000 the tests ask for and well
    // inside the 16-bit range.
    for (size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = static_cast<int16_t>(
            12000 * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate));
    return s;
}

// RMS of the left and right channels.
std::pair<double, double> Loudness(const std::vector<int16_t>& stereo) {
    // Samples are interleaved left, right; summing the squares in double avoids overflowing 16 or
    // 32 bits over a long buffer.
    double l = 0, r = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        l += double(stereo[i]) * stereo[i];
        r += double(stereo[i + 1]) * stereo[i + 1];
    }
    // The count is of stereo pairs, and at least 1 so that an empty buffer gives zero loudness and
    // not a division by zero.
    double n = std::max<size_t>(stereo.size() / 2, 1);
    return {std::sqrt(l / n), std::sqrt(r / n)};
}

TEST(OpenAudio, FallsBackToNullWithOneReasonWhenTheDeviceCannotOpen) {
    ASSERT_TRUE(kNullDriver);
    // A named device that does not exist must still yield a usable backend, with the name in the
    // log line to say why.
    AudioOpenResult r = OpenAudio({.preferNull = false, .device = "no such device"});
    ASSERT_TRUE(r.backend);
    EXPECT_EQ(r.backend->Name(), "null");
    EXPECT_NE(r.logLine.find("no such device"), std::string::npos) << r.logLine;

    r = OpenAudio({.preferNull = true, .device = ""});
    EXPECT_EQ(r.backend->Name(), "null");
}

TEST(OpenAudio, OpensTheDriverAndPlaysInRealTime) {
    AudioOpenResult r = OpenAudio({});
    ASSERT_TRUE(r.backend);
    ASSERT_NE(r.backend->Name(), "null") << r.logLine;
    AudioBackend& audio = *r.backend;
    ClipId clip = audio.RegisterClip(Sine(440, 2));
    SourceId s = audio.CreateSource();
    SourceParams p;
    p.clip = clip;
    audio.SetSource(s, p);
    audio.Play(s);
    EXPECT_TRUE(audio.IsPlaying(s));
    audio.Stop(s);
    EXPECT_FALSE(audio.IsPlaying(s));
    audio.DestroySource(s);
    EXPECT_FALSE(audio.IsPlaying(s));
    EXPECT_FALSE(audio.RegisterClip(SoundData{}));
}

class LoopbackTest : public ::testing::Test {
protected:
    // Each test gets its own loopback device at 22050 Hz, the rate Sine uses by default, so 2205
    // rendered frames are 0.1 s of sound.
    void SetUp() override {
        std::string error;
        audio = OpenAlAudio::OpenLoopback(22050, error);
        ASSERT_TRUE(audio) << error;
        clip = audio->RegisterClip(Sine(440, 1));
        source = audio->CreateSource();
        audio->SetListener({0, 0, 0}, Quat::Identity());  // facing +z
    }
    std::unique_ptr<OpenAlAudio> audio;
    ClipId clip;
    SourceId source;
};

TEST_F(LoopbackTest, MixesAFlatSourceAndTheMuteSwitchesSilenceIt) {
    SourceParams p;
    p.clip = clip;
    p.loop = true;
    audio->SetSource(source, p);
    audio->Play(source);
    // The mixer moves on as it is asked to render, so the test hears the same stretch of sound
    // however slowly it runs.
    auto [l, r] = Loudness(audio->RenderLoopback(2205));
    EXPECT_GT(l, 1000);
    // A source that is not spatial must reach both channels alike, here within five percent.
    EXPECT_NEAR(l, r, l * 0.05);

    audio->SetListenerEnabled(false);
    audio->RenderLoopback(4096);  // let the gain ramp settle
    EXPECT_LT(Loudness(audio->RenderLoopback(2205)).first, 1);
    audio->SetListenerEnabled(true);
    audio->SetSuspended(true);
    // The listener was switched back on above, so the silence after this can come from the suspend
    // switch alone.
    audio->RenderLoopback(4096);
    EXPECT_LT(Loudness(audio->RenderLoopback(2205)).first, 1);
}

TEST_F(LoopbackTest, ASourceToTheListenersRightIsLouderOnTheRight) {
    SourceParams p;
    p.clip = clip;
    p.loop = true;
    p.spatial = true;
    p.position = {5, 0, 0};  // world +x is the listener's right when it faces +z
    audio->SetSource(source, p);
    audio->Play(source);
    auto [l, r] = Loudness(audio->RenderLoopback(4410));
    EXPECT_GT(r, l * 1.5) << "left " << l << " right " << r;

    // The source stays at +5 on x; turning the listener half round puts it on the left, so the
    // louder channel must swap.
    audio->SetListener({0, 0, 0}, Quat::Euler(0, 180, 0));  // now facing -z
    audio->RenderLoopback(512);
    auto [l2, r2] = Loudness(audio->RenderLoopback(4410));
    EXPECT_GT(l2, r2 * 1.5);
}

TEST_F(LoopbackTest, ANonLoopingClipEndsAndOneShotsAreHeard) {
    SourceParams p;
    p.clip = audio->RegisterClip(Sine(440, 0.1f));
    audio->SetSource(source, p);
    audio->Play(source);
    EXPECT_TRUE(audio->IsPlaying(source));
    // 22050 / 5 is 4410 frames, 0.2 s, twice the length of the 0.1 s clip.
    audio->RenderLoopback(22050 / 5);
    EXPECT_FALSE(audio->IsPlaying(source));

    audio->PlayOneShot(clip, 1, false, {});
    EXPECT_GT(Loudness(audio->RenderLoopback(2205)).first, 1000);
}

}  // namespace
}  // namespace parkade
