#pragma once
// Resumable sequences: C++20 coroutines owned by a component and stepped by the runtime once per
// frame, after the scheduled calls. Starting one runs its first step at once.
//
//   Sequence Fill() {
//       while (value < 100) { ++value; co_await WaitSeconds{0.03}; }
//   }
//   StartSequence(Fill());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace parkade {

struct Time;
struct SequencePromise;

class Sequence {
public:
    using promise_type = SequencePromise;
    Sequence() = default;
    explicit Sequence(std::coroutine_handle<SequencePromise> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    std::coroutine_handle<SequencePromise> Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<SequencePromise> handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds };

struct SequencePromise {
    const Time* time = nullptr;  // the runtime's clock, set when the sequence starts
    WaitKind wait = WaitKind::None;
    double waitUntil = 0;      // game time at which a seconds-wait is over
    uint64_t waitFrame = 0;    // frame in which the sequence suspended
    std::exception_ptr error;

    Sequence get_return_object() {
        return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume on the first frame at which at least `seconds` of game (scaled) time have passed.
// Game time stands still while the time scale is 0, so the wait does too.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

using SequenceId = uint64_t;

}  // namespace parkade
