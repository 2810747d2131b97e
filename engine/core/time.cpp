#include "engine/core/time.h"

namespace parkade {

double FrameClock::Tick() {
    if (fixed_ > 0) return fixed_;
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace parkade
