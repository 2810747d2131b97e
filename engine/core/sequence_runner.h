#pragma once
// The resumable sequences of every component (see sequence.h): started at once, then resumed
// once per frame at step 6 when their wait is over, and stopped by their script, when their
// object is switched off, or when their component is gone.
#include <coroutine>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace parkade {

class Component;

class SequenceRunner {
public:
    SequenceRunner(const Time& time, Log& log) : time_(time), log_(log) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner() { Clear(); }

    // Takes the coroutine and runs its first step now; 0 when it has none. The owner must stop
    // its sequences before it is freed (StopAll).
    SequenceId Start(Component& owner, std::coroutine_handle<SequencePromise> handle);
    void Stop(const Component& owner, SequenceId id);
    void StopAll(const Component& owner);
    // Resumes, once, every sequence whose wait is over and that did not suspend this frame.
    void RunReady();
    // Forgets stopped sequences that are not running.
    void Prune();
    // Ends every sequence at once (the runtime going away).
    void Clear();
    size_t liveCount() const;

private:
    struct Entry {
        SequenceId id;
        const Component* owner;
        std::coroutine_handle<SequencePromise> handle;
        bool running = false;
        bool stopped = false;
    };
    void Resume(size_t index);
    void StopEntry(Entry& e);

    const Time& time_;
    Log& log_;
    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
};

}  // namespace parkade
