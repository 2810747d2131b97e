/*
 * Mixes notes and filtered noise into float samples and converts them to 16-bit sound. Track::Add
 * sums each event into the track's buffer, so events may overlap, and whatever runs past the end
 * is cut off. Loop and LoopedNoise build seamless buffers instead. Finish takes either kind and
 * sets the level, so amplitudes before it matter only relative to each other.
 */
#include "engine/assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/assets/noise.h"

namespace parkade::synth {
namespace {

constexpr int kTableSize = 4096;

// The extra last entry lets Sine read t[i + 1] without wrapping. The table is built on first use.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

size_t ToSamples(float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(kRate) + 0.5f);
}

}  // namespace

float Sine(double phase) {
    const auto& t = SineTable();
    // The fractional part without a library call to floor().
    double whole = static_cast<double>(static_cast<int64_t>(phase));
    // Truncation leaves a negative fraction for a negative phase: -0.25 becomes 0.75 after the
    // correction.
    double frac = phase - whole;
    if (frac < 0) frac += 1;
    double f = frac * kTableSize;
    auto i = static_cast<size_t>(f);
    // A tiny negative fraction plus 1 can round to exactly 1, giving index 4096. Stepping back
    // keeps i + 1 inside the table.
    if (i >= kTableSize) i = kTableSize - 1;
    float within = static_cast<float>(f - static_cast<double>(i));
    return t[i] + (t[i + 1] - t[i]) * within;
}

Track::Track(float seconds) : samples_(ToSamples(seconds), 0.0f) {}

void Track::Add(const Note& n) {
    const size_t first = ToSamples(n.start);
    const size_t count = ToSamples(n.duration);
    const double dt = 1.0 / kRate;
    // The exponential fall, one multiplication a sample.
    const float fall = n.decay > 0 ? std::exp(-1.0f / (n.decay * kRate)) : 1.0f;
    // Falls to about 0.37 after n.decay seconds; a decay of 0.1 takes 4410 samples to get there.
    float decayed = 1;
    double phase = 0;
    for (size_t k = 0; k < count && first + k < samples_.size(); ++k, decayed *= fall) {
        float t = static_cast<float>(k) / kRate;
        float f = n.frequency;
        // Linear in time: 440 gliding to 880 over 0.2 s has reached 550 at 0.05 s.
        if (n.glideTo > 0) f += (n.glideTo - n.frequency) * t / n.duration;
        if (n.vibratoDepth > 0) f *= 1 + n.vibratoDepth * Sine(n.vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while glide and vibrato change
        // the frequency; multiplying f by t would make it jump.
        phase += f * dt;
        float v = 0;
        for (size_t h = 0; h < n.partials.size(); ++h)
            if (n.partials[h] != 0) v += n.partials[h] * Sine(phase * static_cast<double>(h + 1));
        // Decay runs from the note's start, not from the end of the attack, so a long attack with
        // a short decay never reaches full level.
        float env = (n.attack > 0 ? std::min(1.0f, t / n.attack) : 1.0f) * decayed;
        float left = n.duration - t;
        // The release lies inside the duration: with 0.2 s and a release of 0.02 s, the level is
        // halved at 0.19 s.
        if (n.release > 0 && left < n.release) env *= std::max(0.0f, left / n.release);
        samples_[first + k] += n.amplitude * env * v;
    }
}

namespace {
// Hashed white noise through one-pole low- and high-pass filters.
class FilteredNoise {
public:
    FilteredNoise(float lowpassHz, float highpassHz, uint32_t seed)
        : lp_(Coefficient(lowpassHz)),
          hp_(Coefficient(highpassHz)),
          seed_(seed),
          highpass_(highpassHz > 0) {}
    // low_ follows the white noise and slow_ follows low_; subtracting slow_ removes the low
    // frequencies. Each call advances the filter state and the hash index.
    float Next() {
        float white = Hash01(index_++, 0, seed_) * 2 - 1;
        low_ += lp_ * (white - low_);
        slow_ += hp_ * (low_ - slow_);
        return highpass_ ? low_ - slow_ : low_;
    }

private:
    static float Coefficient(float hz) {
        // A cutoff of 0 gives coefficient 0, and 8000 Hz gives about 0.68.
        return 1 - std::exp(-2 * std::numbers::pi_v<float> * hz / kRate);
    }
    float lp_, hp_, low_ = 0, slow_ = 0;
    uint32_t seed_, index_ = 0;
    bool highpass_;
};
}  // namespace

void Track::Add(const Noise& n) {
    const size_t first = ToSamples(n.start);
    const size_t count = ToSamples(n.duration);
    // Each burst starts a fresh generator, so a seed yields the same noise wherever the burst is
    // placed.
    FilteredNoise noise(n.lowpassHz, n.highpassHz, n.seed);
    const float fall = n.decay > 0 ? std::exp(-1.0f / (n.decay * kRate)) : 1.0f;
    float decayed = 1;
    for (size_t k = 0; k < count && first + k < samples_.size(); ++k, decayed *= fall) {
        float t = static_cast<float>(k) / kRate;
        float v = noise.Next();
        float env = (n.attack > 0 ? std::min(1.0f, t / n.attack) : 1.0f) * decayed;
        float left = n.duration - t;
        if (n.release > 0 && left < n.release) env *= std::max(0.0f, left / n.release);
        samples_[first + k] += n.amplitude * env * v;
    }
}

std::vector<float> Loop(size_t length, const std::vector<LoopPartial>& partials, uint32_t seed) {
    std::vector<float> out(length, 0.0f);
    const double perStep = 1.0 / static_cast<double>(length);
    for (size_t p = 0; p < partials.size(); ++p) {
        // Whole extra turns per sample do not change a sine, and staying below length means one
        // subtraction is enough to wrap. With length 100 and 3 cycles, step goes from 99 to 2. The
        // length must not be zero when there are partials.
        const auto cycles = static_cast<size_t>(partials[p].cycles) % length;
        const double offset = Hash01(static_cast<uint32_t>(p), 1, seed);
        // The phase counts whole steps of cycles/length, wrapping exactly at `length`.
        size_t step = 0;
        for (size_t i = 0; i < length; ++i) {
            out[i] += partials[p].amplitude * Sine(static_cast<double>(step) * perStep + offset);
            step += cycles;
            if (step >= length) step -= length;
        }
    }
    return out;
}

std::vector<float> LoopedNoise(size_t length, float lowpassHz, float highpassHz, uint32_t seed) {
    FilteredNoise noise(lowpassHz, highpassHz, seed);
    for (int warm = 0; warm < 2000; ++warm) noise.Next();  // let the filters settle
    const size_t fade = length / 8;
    std::vector<float> out(length + fade);
    for (float& v : out) v = noise.Next();
    // The sample after the last is the tail's first, so the head fades in from the tail.
    for (size_t i = 0; i < fade; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the head is exactly the sample that followed the stretch's last kept one, so
        // the join is continuous. Square roots are used because unrelated noise adds by power;
        // linear weights would halve the power midway.
        out[i] = out[i] * std::sqrt(t) + out[length + i] * std::sqrt(1 - t);
    }
    out.resize(length);
    return out;
}

SoundData Finish(std::string name, const std::vector<float>& samples, float peak, bool loopable) {
    float top = 0;
    for (float v : samples) top = std::max(top, std::fabs(v));
    // Silence gets scale 0 instead of a division by zero.
    const float scale = top > 0 ? peak * 32767.0f / top : 0.0f;
    SoundData s;
    s.name = std::move(name);
    s.sampleRate = kRate;
    s.loopable = loopable;
    s.samples.resize(samples.size());
    // About 132 samples in and 529 out, so a one-shot starts and ends at zero without a click. On
    // a very short sound both fades apply at once.
    const size_t fadeIn = loopable ? 0 : ToSamples(0.003f);
    const size_t fadeOut = loopable ? 0 : ToSamples(0.012f);
    for (size_t i = 0; i < samples.size(); ++i) {
        float g = scale;
        if (i < fadeIn) g *= static_cast<float>(i) / static_cast<float>(fadeIn);
        size_t fromEnd = samples.size() - 1 - i;
        if (fromEnd < fadeOut) g *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
        // The symmetric limit leaves room for rounding: 32767.5 still truncates to 32767.
        float v = std::clamp(samples[i] * g, -32767.0f, 32767.0f);
        s.samples[i] = static_cast<int16_t>(v < 0 ? v - 0.5f : v + 0.5f);  // rounded to nearest
    }
    return s;
}

}  // namespace parkade::synth
