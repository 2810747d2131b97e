/*
 * Gathers work under a lock, then swaps it out and runs it unlocked, so running work can post more
 * without blocking on the mutex.
 */
#include "engine/services/main_thread_queue.h"

namespace parkade {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(queue_);
    }
    for (auto& work : running_) work();
    running_.clear();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace parkade
