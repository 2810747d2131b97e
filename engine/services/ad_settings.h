#pragma once
// How the simulated ad networks behave: chosen by `--ads MODE` and by `ads.json` in the data
// folder (the flag wins). Every time here is unscaled game-clock seconds, so headless runs see the
// same networks as the window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parkade {

enum class AdMode : uint8_t {
    Fill,    // every load gets an ad after `latency` (as often as `fillRate` says); videos run out
    NoFill,  // neither network ever has an ad: nothing is shown and nothing blocks
    Fail,    // every load fails with an error
    Slow,    // loads take `slowLatency`
    Skip,    // as Fill, but rewarded videos end as skipped after `skipDelay`
};

std::string_view AdModeName(AdMode mode);
std::optional<AdMode> AdModeFromName(std::string_view name);
// "fill, nofill, fail, slow, skip", for messages.
std::string AdModeNames();

struct AdSettings {
    AdMode mode = AdMode::Fill;
    double fillRate = 1;      // 0..1: the share of loads that get an ad
    double latency = 0.5;     // seconds from a load to its answer
    double slowLatency = 6;   // seconds, in slow mode
    double closeDelay = 2;    // seconds before an interstitial shows its close button
    double videoLength = 5;   // seconds a rewarded video runs
    double skipDelay = 1;     // seconds into a rewarded video at which skip mode skips it
    uint32_t seed = 1;        // of the fill-rate draws

    // Seconds a load takes in the current mode.
    double LoadSeconds() const { return mode == AdMode::Slow ? slowLatency : latency; }
};

// Reads the text of ads.json over `out` (keys it does not name keep their values). False with
// `error` naming the key when the text is not a JSON object, a key is unknown, or a value has
// the wrong type or is out of range; `out` is then unchanged.
bool ParseAdSettings(std::string_view text, AdSettings& out, std::string& error);

}  // namespace parkade
