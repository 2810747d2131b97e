// The preference store on a real database file under $TMPDIR (or /tmp): reads from the mirror
// and writes that are committed to disk before they return.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/sqlite_pref_store.h"

namespace parkade {
namespace {

// A temporary data folder holding a store with the game's usual keys in it.
class BenchStore {
public:
    BenchStore() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base && base[0] ? base : "/tmp") + "/parkade-bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr) dir_ = name.data();
        store_ = OpenSqlitePrefStore(dir_ / "prefs.sqlite3", log_);
        for (const char* key : {"Level", "Vehicle", "UnlockedLevels", "ShowSettingDialogue",
                                "Sound", "Quality", "RateUs", "RemoveAds", "Cash", "Gold", "Points",
                                "Star", "LevelEarning", "LevelPoints", "LevelTime"}) {
            store_->SetInt(key, 1);
        }
        for (const char* key : {"State", "Controls", "Mode", "PlayerName", "LevelStatus"}) {
            store_->SetString(key, "Steering");
        }
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    PrefStore& store() { return *store_; }

private:
    std::filesystem::path dir_;
    Log log_;
    std::unique_ptr<PrefStore> store_;
};

void BM_PrefGetInt(benchmark::State& state) {
    BenchStore bench;
    const PrefStore& store = bench.store();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Cash"));
}
BENCHMARK(BM_PrefGetInt);

void BM_PrefGetIntMissing(benchmark::State& state) {
    BenchStore bench;
    const PrefStore& store = bench.store();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Level 12 button", 0));
}
BENCHMARK(BM_PrefGetIntMissing);

// Each write's own latency is kept so the median and the slow tail can be reported, not only
// the mean that Google Benchmark gives.
template <typename Write>
void MeasureWrites(benchmark::State& state, Write write) {
    BenchStore bench;
    std::vector<double> micros;
    int32_t value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(bench.store(), ++value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_PrefSetIntCommitted(benchmark::State& state) {
    MeasureWrites(state, [](PrefStore& s, int32_t v) { s.SetInt("Cash", v); });
}
BENCHMARK(BM_PrefSetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_PrefSetStringCommitted(benchmark::State& state) {
    MeasureWrites(state, [](PrefStore& s, int32_t v) {
        s.SetString("PlayerName", v % 2 ? "Driver One" : "Driver Two");
    });
}
BENCHMARK(BM_PrefSetStringCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
