#pragma once
// When the window loop may start its next frame. Frames are held to the display's refresh (60 Hz
// where it is unknown): a drawn frame whose swap waited for the display needs no more; where the
// swap does not wait (vsync refused, as under Xvfb) the pacer keeps the beat itself; a frame that
// drew nothing waits for the next beat too, but wakes early for input. With vsync turned off by
// the player, drawn frames follow each other at once.
#include <chrono>

namespace parkade {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    struct Config {
        int refreshHz = 0;      // 0: unknown, 60 is assumed
        bool vsync = true;      // the player wants frames held to the display
        bool swapWaits = false; // the driver accepted vsync, so a swap waits for the display
    };
    struct Wait {
        Clock::time_point until;
        bool wakeOnInput = false;
    };

    explicit FramePacer(Config config);
    // The frame that began at `start` ends at `now`; `drew` when it was drawn and swapped.
    Wait After(Clock::time_point start, Clock::time_point now, bool drew);
    Clock::duration interval() const { return interval_; }

private:
    Config config_;
    Clock::duration interval_;
    Clock::time_point beat_{};  // when the next frame is due on the pacer's own beat
};

}  // namespace parkade
