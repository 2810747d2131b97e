#pragma once
// Work handed from another thread to the game's main thread, run there at the start of the next
// frame. A handler on the ad network's thread that must touch game state posts that work here
// instead of doing it where it stands.
#include <functional>
#include <mutex>
#include <vector>

namespace parkade {

class MainThreadQueue {
public:
    // From any thread.
    void Post(std::function<void()> work);
    // On the main thread: runs what was posted before the call, in order. Work posted while it
    // runs waits for the next call.
    void RunPending();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace parkade
