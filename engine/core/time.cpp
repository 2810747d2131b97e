#include "engine/core/time.h"

namespace parkade {

double FrameClock::Tick() {
    if (fixed_ > 0) return fixed_;
    const auto now = now_ ? now_() : std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0;
    }
    const auto whole = (now - last_) / kTick * kTick;
    last_ += whole;
    // As nanoseconds, the unit a recording turns lengths back into seconds from.
    return std::chrono::duration<double>(std::chrono::nanoseconds(whole)).count();
}

}  // namespace parkade
