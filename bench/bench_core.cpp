// Per-frame costs of the runtime core: dispatching every-frame hooks, running scheduled calls,
// resuming sequences, and what components without hooks cost (nothing, ideally).
//
// The "per_item" counter is the frame's time divided by the number of components, calls or
// sequences that the frame served.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"

using namespace parkade;

namespace {

constexpr double kFrame = 1.0 / 60;

class Ticker : public Component {
public:
    static constexpr std::string_view kTypeName = "Ticker";
    void Frame() override { ++ticks; }
    uint64_t ticks = 0;
};

class Inert : public Component {
public:
    static constexpr std::string_view kTypeName = "Inert";
    int value = 0;
};

class Looper : public Component {
public:
    static constexpr std::string_view kTypeName = "Looper";
    uint64_t steps = 0;
    Sequence EveryFrame() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Sequence EveryZeroWait() {
        for (;;) {
            ++steps;
            co_await WaitSeconds{0};
        }
    }
};

// A runtime with `count` objects of one component each, past their first frame.
template <class T>
void Populate(Runtime& rt, int count) {
    rt.scenes().Add("Bench", BuiltScene([count](Scene& s) {
                        for (int i = 0; i < count; ++i) s.CreateObject("O").AddComponent<T>();
                    }));
    rt.LoadSceneNow("Bench");
    rt.RunFrame(kFrame);
}

template <class T>
T& ComponentOf(Runtime& rt, int i) {
    return *rt.activeScene()->root(static_cast<size_t>(i))->GetComponent<T>();
}

void PerItem(benchmark::State& state, int64_t items) {
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(items),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameDispatch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    Populate<Ticker>(rt, n);
    for (auto _ : state) rt.RunFrame(kFrame);
    benchmark::DoNotOptimize(ComponentOf<Ticker>(rt, 0).ticks);
    PerItem(state, n);
}
BENCHMARK(BM_FrameDispatch)->Arg(100)->Arg(10000);

void BM_FrameNoHooks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    Populate<Inert>(rt, n);
    for (auto _ : state) rt.RunFrame(kFrame);
    if (n > 0) PerItem(state, n);
}
// With no components at all as the baseline: 10,000 components without hooks should match it.
BENCHMARK(BM_FrameNoHooks)->Arg(0)->Arg(10000);

// Each of n components has a repeating call that is due every frame.
void BM_ScheduledCallRepeating(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    Populate<Inert>(rt, n);
    for (int i = 0; i < n; ++i) {
        Inert& c = ComponentOf<Inert>(rt, i);
        c.ScheduleRepeating(0, 0, [&c] { ++c.value; });
    }
    for (auto _ : state) rt.RunFrame(kFrame);
    benchmark::DoNotOptimize(ComponentOf<Inert>(rt, 0).value);
    PerItem(state, n);
}
BENCHMARK(BM_ScheduledCallRepeating)->Arg(1)->Arg(1000);

// Each of n components schedules a one-off call every frame, which runs on the next frame:
// scheduling, running and removing one call.
void BM_ScheduledCallOnce(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    Populate<Inert>(rt, n);
    std::vector<Inert*> callers;
    for (int i = 0; i < n; ++i) callers.push_back(&ComponentOf<Inert>(rt, i));
    for (auto _ : state) {
        for (Inert* c : callers) c->Schedule(0, [c] { ++c->value; });
        rt.RunFrame(kFrame);
    }
    PerItem(state, n);
}
BENCHMARK(BM_ScheduledCallOnce)->Arg(1)->Arg(1000);

void BM_SequenceResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool timed = state.range(1) != 0;
    Runtime rt;
    Populate<Looper>(rt, n);
    for (int i = 0; i < n; ++i) {
        Looper& c = ComponentOf<Looper>(rt, i);
        c.StartSequence(timed ? c.EveryZeroWait() : c.EveryFrame());
    }
    for (auto _ : state) rt.RunFrame(kFrame);
    benchmark::DoNotOptimize(ComponentOf<Looper>(rt, 0).steps);
    PerItem(state, n);
}
BENCHMARK(BM_SequenceResume)->ArgsProduct({{1, 1000}, {0, 1}})->ArgNames({"n", "wait_seconds"});

}  // namespace

BENCHMARK_MAIN();
