/*
 * Keeps scheduled calls in one list and runs those that are due. RunDue first collects and sorts
 * indices, then runs them, so calls added meanwhile are not picked up. Cancel only marks entries;
 * Prune erases them after the run, which keeps the indices valid.
 */
#include "engine/core/call_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace parkade {

void CallScheduler::Add(Ref<Component> owner, double due, double interval,
                        std::function<void()> fn) {
    calls_.push_back(Call{owner, due, interval, nextOrder_++, std::move(fn)});
}

void CallScheduler::Cancel(HandleId owner) {
    for (auto& c : calls_)
        if (c.owner.id() == owner) c.cancelled = true;
}

bool CallScheduler::Has(HandleId owner) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.owner.id() == owner) return true;
    return false;
}

void CallScheduler::RunDue(double now) {
    const size_t n = calls_.size();
    std::vector<size_t>& due = dueScratch_;
    due.clear();
    for (size_t i = 0; i < n; ++i)
        if (!calls_[i].cancelled && calls_[i].owner && calls_[i].due <= now + kTimeEpsilon)
            due.push_back(i);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].order < calls_[b].order;
    });
    for (size_t i : due) {
        Call& c = calls_[i];
        // Checked again because an earlier call in this run may have cancelled this one or removed
        // its owner.
        if (c.cancelled || !c.owner) continue;
        if (c.interval >= 0) {
            // Counts from the due time, not from now, so lateness does not add up: due 1.0,
            // interval 0.5, run at 1.2 gives 1.5.
            c.due += std::max(c.interval, 1e-6);
        } else {
            c.cancelled = true;
        }
        c.fn();
    }
    Prune();
}

void CallScheduler::Prune() {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace parkade
