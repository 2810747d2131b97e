// Start-up of the real executable in a window on the machine's display (run under Xvfb where
// there is none), each run with a fresh data folder: time from launch to the first picture shown
// and to the first frame that takes input (the times the game logs on the monotonic clock), its
// CPU time then and its resident memory a second later, once the first frames' lazy uploads and
// the clean-up after the load are done (from /proc), and the resident memory of a bare GL window
// (glxgears) on the same driver for the ratio. PARKADE_BENCH_EXE runs another build of the game
// (an earlier commit's, for a before-and-after figure).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "app/window_loop.h"
#include "bench/process_memory.h"

namespace parkade {
namespace {

using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The monotonic time logged after `prefix`, once the line is there.
std::optional<double> LoggedTime(const std::filesystem::path& log, const std::string& prefix) {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find(prefix);
        if (at != std::string::npos) return std::stod(line.substr(at + prefix.size()));
    }
    return std::nullopt;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void StartUp(benchmark::State& state, std::vector<std::string> gameArgs) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("parkade_bench_startup_" + std::to_string(::getpid()));
    std::vector<double> picture, input, rss, cpu;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        const char* exe = std::getenv("PARKADE_BENCH_EXE");
        std::vector<std::string> args{exe ? exe : PARKADE_EXE, "--data-dir", dataDir.string()};
        args.insert(args.end(), gameArgs.begin(), gameArgs.end());
        const double launched = Now();
        Child game(args);
        std::optional<double> shown, ready;
        const double giveUp = launched + 30;
        while (!ready && Now() < giveUp && game.Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ready = LoggedTime(dataDir / "player.log", WindowLoop::kFirstInputLine);
        }
        shown = LoggedTime(dataDir / "player.log", WindowLoop::kFirstPictureLine);
        if (!ready || !shown) {
            state.SkipWithError("the game showed no frame that takes input");
            break;
        }
        cpu.push_back(CpuSeconds(game.pid) * 1000);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        rss.push_back(ResidentMb(game.pid));
        picture.push_back((*shown - launched) * 1000);
        input.push_back((*ready - launched) * 1000);
    }
    std::filesystem::remove_all(dataDir);
    if (input.empty()) return;
    state.counters["first_picture_ms"] = Median(picture);
    state.counters["first_input_ms"] = Median(input);
    state.counters["rss_mb"] = Median(rss);
    state.counters["cpu_ms_to_input"] = Median(cpu);
    if (double bare = BareGlWindowResidentMb(); bare > 0) {
        state.counters["bare_gl_rss_mb"] = bare;
        state.counters["rss_vs_bare_gl"] = Median(rss) / bare;
    }
    if (double bare = BareGlWindowResidentMb(kGameWindowGeometry); bare > 0) {
        state.counters["bare_gl_same_size_rss_mb"] = bare;
        state.counters["rss_vs_bare_gl_same_size"] = Median(rss) / bare;
    }
}

// What a player sees first: the game with no arguments.
void BM_StartUp(benchmark::State& state) { StartUp(state, {}); }
// Straight into a level.
void BM_StartUpLevel1(benchmark::State& state) { StartUp(state, {"--level", "1", "--vehicle", "1"}); }

BENCHMARK(BM_StartUp)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpLevel1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
