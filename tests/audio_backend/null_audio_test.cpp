/*
 * Checks the playback bookkeeping of the silent audio backend. Tone builds clips in memory, the
 * backend hands out ids for them, and a source needs its clip set through SetSource before Play
 * has an effect. Playback time moves by the seconds passed to Update, so the tests step whole
 * seconds at once without waiting. One-shots are counted apart from sources.
 */
#include "engine/audio_backend/null_audio.h"

#include <gtest/gtest.h>

namespace parkade {
namespace {

SoundData Tone(float seconds, int rate = 1000) {
    SoundData s;
    s.name = "tone";
    s.sampleRate = rate;
    // The length comes from the sample count over the rate: 0.25 s at 1000 Hz gives 250 samples.
    s.samples.assign(static_cast<size_t>(seconds * rate), 1000);
    return s;
}

TEST(NullAudio, ClipPlaysForItsDurationOverPitchAndLoopsUntilStopped) {
    NullAudio audio;
    ClipId clip = audio.RegisterClip(Tone(1.0f));
    SourceId once = audio.CreateSource(), fast = audio.CreateSource(),
             looped = audio.CreateSource();
    SourceParams p;
    p.clip = clip;
    audio.SetSource(once, p);
    p.pitch = 2;
    audio.SetSource(fast, p);
    p.pitch = 1;
    p.loop = true;
    audio.SetSource(looped, p);
    for (SourceId s : {once, fast, looped}) audio.Play(s);

    for (int i = 0; i < 24; ++i) audio.Update(1.0f / 60);  // 0.4 s
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(fast));
    for (int i = 0; i < 12; ++i) audio.Update(1.0f / 60);  // 0.6 s
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_FALSE(audio.IsPlaying(fast)) << "twice the pitch, half the time";
    // 24 + 12 + 25 is 61 frames, about 1.017 s; the extra frame keeps rounding in the summed steps
    // from deciding the result.
    for (int i = 0; i < 25; ++i) audio.Update(1.0f / 60);  // just past 1 s
    EXPECT_FALSE(audio.IsPlaying(once));
    for (int i = 0; i < 300; ++i) audio.Update(1.0f / 60);
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));

    audio.Play(once);  // replays from the start
    EXPECT_TRUE(audio.IsPlaying(once));
}

TEST(NullAudio, ChangingTheClipStopsAndBadIdsAreIgnored) {
    NullAudio audio;
    ClipId a = audio.RegisterClip(Tone(1)), b = audio.RegisterClip(Tone(1));
    // A clip with no samples gets an id that tests false.
    EXPECT_FALSE(audio.RegisterClip(SoundData{}));
    SourceId s = audio.CreateSource();
    SourceParams p;
    p.clip = a;
    audio.SetSource(s, p);
    audio.Play(s);
    p.volume = 0.5f;
    audio.SetSource(s, p);
    EXPECT_TRUE(audio.IsPlaying(s)) << "same clip keeps playing";
    p.clip = b;
    audio.SetSource(s, p);
    EXPECT_FALSE(audio.IsPlaying(s));

    SourceId silent = audio.CreateSource();
    audio.Play(silent);
    EXPECT_FALSE(audio.IsPlaying(silent)) << "no clip: nothing plays";
    audio.DestroySource(s);
    audio.Play(s);
    EXPECT_FALSE(audio.IsPlaying(s));
    audio.Play(SourceId{77});
    EXPECT_FALSE(audio.IsPlaying(SourceId{77}));
}

TEST(NullAudio, OneShotsEndAndGainSwitchesMultiply) {
    NullAudio audio;
    ClipId c = audio.RegisterClip(Tone(0.25f));
    audio.PlayOneShot(c, 1, false, {});
    audio.PlayOneShot(c, 1, true, {1, 2, 3});
    EXPECT_EQ(audio.OneShotsPlaying(), 2);
    // One step longer than the 0.25 s clip ends both one-shots, the flat and the placed one.
    audio.Update(0.3f);
    EXPECT_EQ(audio.OneShotsPlaying(), 0);

    audio.SetMasterGain(0.5f);
    EXPECT_FLOAT_EQ(audio.EffectiveGain(), 0.5f);
    audio.SetSuspended(true);
    EXPECT_FLOAT_EQ(audio.EffectiveGain(), 0);
    audio.SetSuspended(false);
    audio.SetListenerEnabled(false);
    EXPECT_FLOAT_EQ(audio.EffectiveGain(), 0);
    audio.SetListenerEnabled(true);
    EXPECT_FLOAT_EQ(audio.EffectiveGain(), 0.5f);
}

}  // namespace
}  // namespace parkade
