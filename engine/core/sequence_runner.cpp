/*
 * Steps coroutines through their waits: a co_await notes in the promise what to wait for, and
 * RunReady resumes the entries whose wait is over. A running sequence may start or stop others, or
 * itself, so stopping only marks an entry and frees an idle coroutine, while Prune erases entries
 * after the pass and indexes hold until then.
 */
#include "engine/core/sequence_runner.h"

#include <algorithm>
#include <string>

#include "engine/core/component.h"

namespace parkade {

void NextFrame::await_suspend(std::coroutine_handle<SequencePromise> h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.waitFrame = p.time->frameCount;
}

void WaitSeconds::await_suspend(std::coroutine_handle<SequencePromise> h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.waitFrame = p.time->frameCount;
    p.waitUntil = p.time->time + seconds;
}

SequenceId SequenceRunner::Start(Component& owner, std::coroutine_handle<SequencePromise> h) {
    if (!h) return 0;
    // Must be set before the first resume, because a co_await in the first step already reads the
    // clock.
    h.promise().time = &time_;
    SequenceId id = nextId_++;
    entries_.push_back(Entry{id, &owner, h});
    Resume(entries_.size() - 1);
    return id;
}

void SequenceRunner::Resume(size_t index) {
    auto h = entries_[index].handle;
    entries_[index].running = true;
    h.promise().wait = WaitKind::None;
    h.resume();
    // The vector may have grown while the sequence ran.
    Entry& e = entries_[index];
    e.running = false;
    if (h.promise().error) {
        log_.Write("Sequence of " + std::string(e.owner->TypeName()) + " ended with an error");
        e.stopped = true;
    }
    if (h.done() || e.stopped) {
        e.stopped = true;
        h.destroy();
        e.handle = {};
    }
}

void SequenceRunner::StopEntry(Entry& e) {
    e.stopped = true;
    // A sequence that stops itself is destroyed once it returns to Resume.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void SequenceRunner::Stop(const Component& owner, SequenceId id) {
    for (auto& e : entries_)
        if (e.id == id && e.owner == &owner && !e.stopped) StopEntry(e);
}

void SequenceRunner::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner && !e.stopped) StopEntry(e);
}

void SequenceRunner::RunReady() {
    // Entries added during the pass are left out; Start has already run their first step.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running || !e.handle) continue;
        const SequencePromise& p = e.handle.promise();
        // Even WaitSeconds{0} therefore waits for the next frame.
        if (p.waitFrame >= time_.frameCount) continue;  // suspended during this frame
        // A 0.5 s wait begun at time 2.0 has waitUntil 2.5; the epsilon lets a summed time a hair
        // below 2.5 count, instead of costing one more frame.
        bool ready = p.wait == WaitKind::NextFrame ||
                     (p.wait == WaitKind::Seconds && time_.time + kTimeEpsilon >= p.waitUntil);
        // Resume may regrow entries_, so e and p must not be used after it.
        if (ready) Resume(i);
    }
    Prune();
}

void SequenceRunner::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

void SequenceRunner::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

size_t SequenceRunner::liveCount() const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e.stopped) ++n;
    return n;
}

}  // namespace parkade
