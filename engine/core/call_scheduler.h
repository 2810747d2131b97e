#pragma once
// Calls scheduled by components (Schedule, ScheduleRepeating), kept in game time and run once
// per frame at step 5. A call belongs to its component: it still runs while the object is
// switched off, and ends when cancelled or when its component is gone.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace parkade {

class CallScheduler {
public:
    // A call due at game time `due`, then every `interval` seconds (interval < 0: once).
    void Add(Ref<Component> owner, double due, double interval, std::function<void()> fn);
    void Cancel(HandleId owner);
    bool Has(HandleId owner) const;

    // Runs every call due by game time `now`, by due time and then in the order they were
    // scheduled. Calls scheduled meanwhile wait for a later run, even when already due.
    void RunDue(double now);
    // Forgets cancelled calls and calls whose component is gone.
    void Prune();
    // Calls held, cancelled ones not yet pruned included.
    size_t size() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> owner;
        double due;
        double interval;  // < 0: once
        uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };

    // A deque: calls scheduled while a call runs never move the one running.
    std::deque<Call> calls_;
    std::vector<size_t> dueScratch_;
    uint64_t nextOrder_ = 0;
};

}  // namespace parkade
