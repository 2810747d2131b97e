#pragma once
// The mobile ad network's own thread, on which it delivers its ad events, as the network on a
// phone does. Events are delivered in the order they were posted.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace parkade {

class AdEventThread {
public:
    AdEventThread();
    // Events still queued are dropped: the game is ending.
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // From any thread.
    void Post(std::function<void()> event);
    // Returns once every event posted before the call has been delivered. The frame waits here
    // so that what a frame's events did is complete when the frame ends. On the event thread
    // itself it returns at once.
    void WaitIdle();
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is built
};

}  // namespace parkade
