#pragma once
// Frame time as scripts read it, and the clocks that drive it.
#include <chrono>
#include <cstdint>
#include <functional>

namespace parkade {

// Float sums of frame times must not miss a step, a due call or a wait by a hair.
inline constexpr double kTimeEpsilon = 1e-9;

struct Time {
    static constexpr double kMaxFrameTime = 1.0 / 3.0;  // real seconds; longer frames are cut

    // Scaled seconds of this frame: min(real, 1/3 s) x timeScale; the fixed step while fixed
    // steps run.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;  // min(real, 1/3 s)
    double frameSeconds = 0;      // the same at full precision: a recorded run replays from it
    // The time scale as this frame's clock started, and as its fixed steps were counted (a pause
    // pressed in between stops the steps but not the frame's own time).
    float frameTimeScale = 1, stepTimeScale = 1;
    double time = 0;              // scaled seconds since start (game time)
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Real seconds between frames in the window, in whole quarter milliseconds: what a frame leaves
// over is carried into the next, so the game's clock keeps to the real one, and a recorded
// attempt stores a frame's length in a byte or two. A fixed step in headless runs, so that every
// run with the same inputs is the same run.
class FrameClock {
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::microseconds kTick{250};

    static FrameClock Real(Now now = {}) { return FrameClock(0, std::move(now)); }
    static FrameClock Fixed(double seconds) { return FrameClock(seconds, {}); }
    // Seconds since the previous call (the first call returns the fixed step, or 0).
    double Tick();
    bool IsFixed() const { return fixed_ > 0; }
    double FixedStep() const { return fixed_; }

private:
    FrameClock(double fixed, Now now) : fixed_(fixed), now_(std::move(now)) {}
    double fixed_;
    Now now_;  // empty: the steady clock
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace parkade
