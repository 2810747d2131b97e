#pragma once
// An ad event: the handlers attached to it, called on the ad network's thread with the sender
// and the event's arguments. Handlers may be attached from the main thread while the network's
// thread fires the event.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace parkade {

// Who sent an event: the ad's unit and its kind ("banner", "interstitial", "rewarded").
struct AdSender {
    std::string adUnit;
    std::string kind;
};

struct AdEventArgs {};
struct AdErrorArgs {
    std::string message;
};
struct AdReward {
    std::string type;
    double amount = 0;
};

template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(const AdSender&, const Args&)>;

    AdEvent& operator+=(Handler h) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(h));
        return *this;
    }
    // Calls the handlers attached so far, in order, outside the lock (a handler may attach more).
    void Fire(const AdSender& sender, const Args& args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy) h(sender, args);
    }
    size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace parkade
