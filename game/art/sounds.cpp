/*
 * Synthesises the game's sound effects and its menu tune as sample data. The engine and tyre loops
 * are built in a plain vector from sines that fit whole cycles into the loop, then go through
 * AddNoise and Throb; the rest place notes and noise bursts on a Track at fixed times in seconds.
 * Either way the samples end in Finish, whose last argument is true just for the sounds that loop.
 * A table pairs names with these functions, so nothing is computed until a recipe's function is
 * called.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/synth.h"
#include "game/art/recipe_lists.h"

namespace parkade {
namespace {

using synth::Finish;
using synth::Sine;
using synth::Track;
using Note = synth::Track::Note;
using Noise = synth::Track::Noise;

// Equal-tempered pitch from a MIDI note number (69 = A4 = 440 Hz).
float Pitch(int midi) {
    // Twelve steps double the frequency, so note 83 gives 440 * 2^(14/12), about 988 Hz, and note
    // 57 gives 220 Hz through a negative exponent.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Adds a looping noise band at `amplitude` times the loop's own peak level.
void AddNoise(std::vector<float>& s, float amplitude, float lowHz, float highHz, uint32_t seed) {
    // The noise is made exactly as long as the loop, so both repeat together. Both callers pass
    // the larger frequency first, such as 600 then 60; keep that order.
    std::vector<float> noise = synth::LoopedNoise(s.size(), lowHz, highHz, seed);
    // Both peaks are taken before mixing, as adding noise would change the loop's own peak. With
    // top 2, peak 0.5 and amplitude 0.25 the factor is 1, so the noise peaks at 0.5, a quarter of
    // the loop.
    float top = 0, peak = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    for (float v : noise) peak = std::max(peak, std::fabs(v));
    // Silent or empty noise would mean dividing by zero below; the loop is left as it was.
    if (peak <= 0) return;
    for (size_t i = 0; i < s.size(); ++i) s[i] += noise[i] * amplitude * top / peak;
}

// Multiplies a loop by 1 - depth + depth * (a sine of whole `cycles` per loop).
void Throb(std::vector<float>& s, int cycles, float depth) {
    // Whole cycles bring the gain back to its starting value at the seam, so the loop joins
    // without a step. The gain runs from 1 - depth to 1: a depth of 0.3 swings it between 0.7 and
    // 1, never above the original level.
    std::vector<float> wave = synth::Loop(s.size(), {{cycles, 1.0f}}, 0);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= 1 - depth + depth * (0.5f + 0.5f * wave[i]);
}

SoundData EngineLoop() {
    // One second at a 50 Hz firing note with its harmonics and a rumble, pulsing like pistons.
    const size_t n = synth::kRate;
    // Each pair is cycles per loop and strength. The loop holds one second of samples, so cycles
    // equal Hz here; at half the length the same pairs would sound an octave higher. Whole numbers
    // keep every partial continuous across the seam.
    std::vector<float> s = synth::Loop(n,
                                       {{50, 1.0f},
                                        {100, 0.7f},
                                        {150, 0.5f},
                                        {200, 0.35f},
                                        {250, 0.2f},
                                        {300, 0.25f},
                                        {400, 0.12f},
                                        {25, 0.3f}},
                                       303);
    // Added before the throbs so that the rumble pulses along with the tones; added afterwards it
    // would stay steady.
    AddNoise(s, 0.25f, 600, 60, 301);  // rumble
    // 25 pulses a second is one for every two cycles of the 50 Hz note. With the slower swell
    // below, the gain can dip to 0.7 * 0.9 = 0.63.
    Throb(s, 25, 0.3f);
    Throb(s, 3, 0.1f);
    return Finish("engine_loop", s, 0.6f, true);
}

SoundData TyreSqueal() {
    // Half a second: a wavering 1.4 kHz whine over a hiss band, every part periodic in the loop.
    const size_t n = synth::kRate / 2;
    const double len = static_cast<double>(n);
    const int carrier = 700, wobble = 7;  // cycles per loop: 1400 Hz and 14 Hz
    // Phase is counted in turns, so a swing of 40 Hz at a 14 Hz wobble needs 40 / 14 / 2pi, about
    // 0.45 turns. The pitch then moves between 1360 and 1440 Hz. The 14 is the wobble's 7 cycles
    // in half a second, so the two must change together.
    const double depth = 40.0 / 14.0 / (2 * std::numbers::pi);
    std::vector<float> s(n, 0.0f);
    size_t base = 0, slow = 0;  // whole steps of the carrier and the wobble, wrapping at n
    for (size_t i = 0; i < n; ++i) {
        double phase =
            static_cast<double>(base) / len + depth * Sine(static_cast<double>(slow) / len);
        s[i] += 0.6f * Sine(phase) + 0.2f * Sine(2 * phase);
        // Integer steps avoid rounding drift: after n samples both counters are back at exactly 0.
        // Wrapping takes a whole turn off the phase, and two off the doubled phase, so neither
        // sine jumps.
        base = (base + carrier) % n;
        slow = (slow + wobble) % n;
    }
    AddNoise(s, 0.35f, 3200, 900, 311);  // hiss of rubber on the road
    // Three cycles in half a second make six pulses a second, on whine and hiss alike.
    Throb(s, 3, 0.25f);
    return Finish("tyre_squeal", s, 0.5f, true);
}

SoundData Coin() {
    // Two notes five semitones apart, about 988 and 1319 Hz. The second starts at 0.08 s, before
    // the first one's 0.09 s are up, so there is no gap, and it runs to the track's end at 0.42 s.
    // Designated initialisers must follow the order in which Note declares its fields.
    Track t(0.42f);
    t.Add(Note{.start = 0,
               .duration = 0.09f,
               .frequency = Pitch(83),
               .partials = {1, 0.3f},
               .amplitude = 0.8f,
               .release = 0.01f});
    t.Add(Note{.start = 0.08f,
               .duration = 0.34f,
               .frequency = Pitch(88),
               .partials = {1, 0.35f, 0.1f},
               .decay = 0.12f});
    return Finish("coin", t.Samples(), 0.7f, false);
}

SoundData Hit() {
    // Three layers: a thump falling from 130 to 42 Hz, a dull noise burst with it, and a quieter,
    // brighter burst 20 ms later.
    Track t(0.38f);
    t.Add(Note{.duration = 0.3f,
               .frequency = 130,
               .glideTo = 42,
               .partials = {1, 0.4f},
               .attack = 0.002f,
               .decay = 0.08f});
    t.Add(Noise{.duration = 0.2f,
                .amplitude = 0.9f,
                .lowpassHz = 1800,
                .highpassHz = 120,
                .decay = 0.04f,
                .seed = 321});
    t.Add(Noise{.start = 0.02f,
                .duration = 0.12f,
                .amplitude = 0.3f,
                .lowpassHz = 6000,
                .highpassHz = 1500,
                .decay = 0.03f,
                .seed = 323});
    return Finish("hit", t.Samples(), 0.85f, false);
}

SoundData LevelComplete() {
    // A rising C major arpeggio landing on a held chord with a little shimmer.
    Track t(1.35f);
    const int run[] = {72, 76, 79, 84};
    // Notes start 0.12 s apart but last 0.16 s, so neighbours overlap. The last runs from 0.36 to
    // 0.52 s, just past the chord's entry at 0.5 s.
    for (int i = 0; i < 4; ++i) {
        t.Add(Note{.start = 0.12f * static_cast<float>(i),
                   .duration = 0.16f,
                   .frequency = Pitch(run[i]),
                   .partials = {1, 0.25f, 0.12f},
                   .amplitude = 0.7f,
                   .release = 0.04f});
    }
    // The run's four pitches again, now together, so their amplitudes add up; each is therefore
    // set lower than a run note. The chord ends with the track: 0.5 + 0.85 = 1.35 s.
    for (int midi : {72, 76, 79, 84}) {
        t.Add(Note{.start = 0.5f,
                   .duration = 0.85f,
                   .frequency = Pitch(midi),
                   .partials = {1, 0.2f, 0.08f},
                   .amplitude = 0.45f,
                   .decay = 0.45f,
                   .release = 0.15f,
                   .vibratoHz = 5,
                   .vibratoDepth = 0.003f});
    }
    return Finish("level_complete", t.Samples(), 0.75f, false);
}

SoundData LevelFailed() {
    // Three falling notes and a long sagging one.
    Track t(1.45f);
    const int fall[] = {67, 64, 60};
    // The notes lie end to end, and 3 * 0.24 = 0.72 s is where the long note takes over; change
    // one time and the others must follow. Zeros in the partials leave out the second and fourth,
    // which gives a hollow tone.
    for (int i = 0; i < 3; ++i) {
        t.Add(Note{.start = 0.24f * static_cast<float>(i),
                   .duration = 0.24f,
                   .frequency = Pitch(fall[i]),
                   .partials = {1, 0, 0.3f, 0, 0.12f},
                   .amplitude = 0.7f,
                   .release = 0.05f});
    }
    // Sags four semitones, from about 247 to 196 Hz, and fills the track to 1.45 s.
    t.Add(Note{.start = 0.72f,
               .duration = 0.73f,
               .frequency = Pitch(59),
               .glideTo = Pitch(55),
               .partials = {1, 0, 0.3f, 0, 0.12f},
               .amplitude = 0.7f,
               .decay = 0.6f,
               .release = 0.2f,
               .vibratoHz = 5.5f,
               .vibratoDepth = 0.01f});
    return Finish("level_failed", t.Samples(), 0.7f, false);
}

SoundData CounterTick() {
    Track t(0.035f);
    t.Add(Note{.duration = 0.035f,
               .frequency = 2100,
               .partials = {1, 0.2f},
               .attack = 0.001f,
               .decay = 0.008f,
               .release = 0.005f});
    return Finish("counter_tick", t.Samples(), 0.45f, false);
}

SoundData StarSound() {
    // A quick upward glide with bright twinkles on top.
    Track t(0.6f);
    // The glide covers exactly one octave, 780 to 1560 Hz.
    t.Add(Note{.duration = 0.22f,
               .frequency = 780,
               .glideTo = 1560,
               .partials = {1, 0.2f},
               .amplitude = 0.6f,
               .release = 0.05f});
    const float sparkle[] = {2350, 3130, 2790, 3520};
    // The first twinkle enters at 0.14 s, while the glide still sounds, and the others follow
    // every 0.07 s. As each is longer than that spacing, they ring over one another.
    for (int i = 0; i < 4; ++i) {
        t.Add(Note{.start = 0.14f + 0.07f * static_cast<float>(i),
                   .duration = 0.3f,
                   .frequency = sparkle[i],
                   .amplitude = 0.35f,
                   .attack = 0.002f,
                   .decay = 0.07f});
    }
    return Finish("star", t.Samples(), 0.7f, false);
}

SoundData Click() {
    Track t(0.03f);
    t.Add(Noise{.duration = 0.02f,
                .amplitude = 0.6f,
                .lowpassHz = 9000,
                .highpassHz = 2000,
                .attack = 0.0005f,
                .decay = 0.004f,
                .seed = 331});
    t.Add(Note{.duration = 0.03f,
               .frequency = 1250,
               .attack = 0.0005f,
               .decay = 0.006f,
               .release = 0.005f});
    return Finish("click", t.Samples(), 0.5f, false);
}

SoundData AssistBeep() {
    // A parking sensor's chirp: short and clean, so that quick repeats stay apart.
    Track t(0.09f);
    // The note is 0.01 s shorter than the track.
    t.Add(Note{.duration = 0.08f,
               .frequency = 2300,
               .partials = {1, 0.08f},
               .amplitude = 0.5f,
               .attack = 0.002f,
               .release = 0.015f});
    return Finish("assist_beep", t.Samples(), 0.5f, false);
}

SoundData Barrier() {
    // An electric motor spinning up, running while the arm swings, spinning down, then a soft stop.
    Track t(1.5f);
    // The hum, the faint whine and the noise all last 1.3 s, so the motor stops as one; the
    // closing thud starts at that same moment and fills the last 0.2 s. Move one of these times
    // and the others must move too.
    t.Add(Note{.duration = 1.3f,
               .frequency = 96,
               .partials = {1, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f},
               .amplitude = 0.6f,
               .attack = 0.18f,
               .release = 0.3f,
               .vibratoHz = 9,
               .vibratoDepth = 0.01f});
    t.Add(Note{
        .duration = 1.3f, .frequency = 860, .amplitude = 0.08f, .attack = 0.25f, .release = 0.3f});
    t.Add(Noise{.duration = 1.3f,
                .amplitude = 0.12f,
                .lowpassHz = 3000,
                .highpassHz = 400,
                .attack = 0.2f,
                .decay = 0,
                .seed = 341});
    t.Add(Note{.start = 1.3f,
               .duration = 0.2f,
               .frequency = 90,
               .glideTo = 50,
               .attack = 0.002f,
               .decay = 0.05f});
    return Finish("barrier", t.Samples(), 0.6f, false);
}

SoundData MenuMusic() {
    // Eight seconds that loop: a soft arpeggio over C, A minor, F and G, two seconds each, with
    // a quiet held chord under every bar. Every note ends before the loop does.
    Track t(8.0f);
    // Each row holds root, third, fifth and octave, lowest first, so one pattern of indices suits
    // all four chords.
    const int chords[4][4] = {
        {60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
    // Indices into a chord's four notes, so values must stay within 0 to 3. Eight steps of 0.25 s
    // fill one two-second bar.
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = 2.0f * static_cast<float>(bar);
        // Played an octave above the table: bar 0 opens on 60 + 12 = 72. The last note starts at
        // 7.75 s and is over by 7.97 s, inside the loop.
        for (int step = 0; step < 8; ++step)
            t.Add(Note{.start = barStart + 0.25f * static_cast<float>(step),
                       .duration = 0.22f,
                       .frequency = Pitch(chords[bar][pattern[step]] + 12),
                       .partials = {1, 0.3f, 0.1f},
                       .amplitude = 0.35f,
                       .decay = 0.25f,
                       .release = 0.03f});
        // An octave below the table. At 1.95 s the chord stops just short of the next bar, and in
        // the last bar at 7.95 s, before the loop comes round.
        for (int midi : chords[bar])
            t.Add(Note{.start = barStart,
                       .duration = 1.95f,
                       .frequency = Pitch(midi - 12),
                       .partials = {1, 0.15f},
                       .amplitude = 0.12f,
                       .attack = 0.2f,
                       .release = 0.3f});
    }
    return Finish("menu_music", t.Samples(), 0.5f, true);
}

// Each name is also the one its function passes to Finish, so rename both together. A new sound
// needs a row here to be offered by SoundRecipes.
constexpr Recipe<SoundData> kSounds[] = {
    {"engine_loop", EngineLoop},
    {"coin", Coin},
    {"hit", Hit},
    {"level_complete", LevelComplete},
    {"level_failed", LevelFailed},
    {"counter_tick", CounterTick},
    {"star", StarSound},
    {"click", Click},
    {"tyre_squeal", TyreSqueal},
    {"barrier", Barrier},
    {"assist_beep", AssistBeep},
    {"menu_music", MenuMusic},
};

}  // namespace

std::span<const Recipe<SoundData>> SoundRecipes() {
    // The span views a table with static storage, so it stays valid for the whole run and copies
    // nothing.
    return kSounds;
}

}  // namespace parkade
