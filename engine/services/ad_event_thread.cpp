/*
 * Runs posted events one at a time on a single thread, with one mutex guarding the queue and both
 * flags.
 */
#include "engine/services/ad_event_thread.h"

namespace parkade {

AdEventThread::AdEventThread() : thread_([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventThread::Post(std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(event));
    }
    wake_.notify_one();
}

void AdEventThread::WaitIdle() {
    if (OnThisThread()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void AdEventThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        std::function<void()> event = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked so that the event may call Post itself. busy_ stays true meanwhile, which keeps
        // WaitIdle from returning on an empty queue while an event still runs.
        lock.unlock();
        event();
        event = nullptr;  // what it held goes on this thread, before the frame is told
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace parkade
