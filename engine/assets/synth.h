#pragma once
// A small additive synthesiser for the game's sound effects: notes made of harmonic partials with
// attack and exponential decay, filtered noise bursts, and loops whose every partial completes a
// whole number of cycles so the end runs back into the start without a seam. Deterministic: noise
// comes from a seeded hash, never from a clock.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_data.h"

namespace parkade::synth {

inline constexpr int kRate = 44100;

// sin(2 pi * phase), phase in cycles, from a table (fast, and the same on every call).
float Sine(double phase);

class Track {
public:
    explicit Track(float seconds);

    size_t Size() const { return samples_.size(); }
    float& operator[](size_t i) { return samples_[i]; }
    const std::vector<float>& Samples() const { return samples_; }

    struct Note {
        float start = 0, duration = 0.2f;
        float frequency = 440, glideTo = 0;  // glideTo 0: no glide
        std::array<float, 6> partials{1};    // amplitude of harmonics 1..6
        float amplitude = 1;
        float attack = 0.005f;
        float decay = 0;  // time constant of an exponential fall, 0 for none
        float release = 0.02f;
        float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
    };
    void Add(const Note& n);

    struct Noise {
        float start = 0, duration = 0.1f;
        float amplitude = 1;
        float lowpassHz = 8000, highpassHz = 0;
        float attack = 0.002f, decay = 0.05f;  // decay 0: steady
        float release = 0.02f;
        uint32_t seed = 1;
    };
    void Add(const Noise& n);

private:
    std::vector<float> samples_;
};

// One partial of a loop: `cycles` whole cycles over the loop's length.
struct LoopPartial {
    int cycles;
    float amplitude;
};
// Sum of partials over `length` samples, each partial's phase kept exact in integers so the loop
// is periodic to the sample. Starting phases come from `seed`.
std::vector<float> Loop(size_t length, const std::vector<LoopPartial>& partials, uint32_t seed);

// Band-passed noise of `length` samples that runs from its end back into its start: the tail of a
// longer stretch is cross-faded (at equal power) over the head.
std::vector<float> LoopedNoise(size_t length, float lowpassHz, float highpassHz, uint32_t seed);

// Scales the peak to `peak` of full scale, fades the ends of a one-shot (not of a loop, whose
// ends meet) and converts to 16-bit.
SoundData Finish(std::string name, const std::vector<float>& samples, float peak, bool loopable);

}  // namespace parkade::synth
