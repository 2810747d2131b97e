#include "app/frame_pacer.h"

namespace parkade {

FramePacer::FramePacer(Config config) : config_(config) {
    const int hz = config.refreshHz > 0 ? config.refreshHz : 60;
    interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

FramePacer::Wait FramePacer::After(Clock::time_point start, Clock::time_point now, bool drew) {
    if (drew && !config_.vsync) {
        beat_ = now;
        return {now, false};
    }
    if (drew && config_.swapWaits) {
        // The swap already waited for the display. A driver that accepts the interval and then
        // ignores it is still held near the refresh rate, a little above it so that a swap that
        // does wait never makes this wait past the next refresh.
        beat_ = now;
        return {start + interval_ * 9 / 10, false};
    }
    // The pacer's own beat: each frame is due one interval after the last was, so a late frame
    // is made up by the next; one more than an interval late and the beat starts again from now.
    beat_ += interval_;
    if (beat_ < now - interval_ || beat_ > now + interval_) beat_ = now + interval_;
    return {beat_, !drew};
}

}  // namespace parkade
