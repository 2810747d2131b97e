// Start-up of the real executable in a window on the machine's display (run under Xvfb where
// there is none), each run with a fresh data folder: time from launch to the first picture shown
// and to the first frame that takes input (the times the game logs on the monotonic clock), its
// resident memory and CPU time then (from /proc), and the resident memory of a bare GL window
// (glxgears) on the same driver for the ratio.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/window_loop.h"

extern char** environ;

namespace parkade {
namespace {

using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

struct Child {
    pid_t pid = -1;
    explicit Child(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
    }
    ~Child() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    bool Running() const { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }
};

// Resident memory in MB, from /proc/PID/status.
double RssMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> kb;
            break;
        }
        in.ignore(1 << 12, '\n');
    }
    return kb / 1024;
}

// User plus system CPU seconds, from /proc/PID/stat (fields 14 and 15).
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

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

// The bare-window floor: glxgears' resident memory after a second of drawing.
double BareGlWindowRssMb() {
    if (!std::filesystem::exists("/usr/bin/glxgears")) return 0;
    Child gears({"/usr/bin/glxgears"});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return gears.Running() ? RssMb(gears.pid) : 0;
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
        std::vector<std::string> args{PARKADE_EXE, "--data-dir", dataDir.string()};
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
        rss.push_back(RssMb(game.pid));
        cpu.push_back(CpuSeconds(game.pid) * 1000);
        picture.push_back((*shown - launched) * 1000);
        input.push_back((*ready - launched) * 1000);
    }
    std::filesystem::remove_all(dataDir);
    if (input.empty()) return;
    state.counters["first_picture_ms"] = Median(picture);
    state.counters["first_input_ms"] = Median(input);
    state.counters["rss_mb"] = Median(rss);
    state.counters["cpu_ms_to_input"] = Median(cpu);
    if (double bare = BareGlWindowRssMb(); bare > 0) {
        state.counters["bare_gl_rss_mb"] = bare;
        state.counters["rss_vs_bare_gl"] = Median(rss) / bare;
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
