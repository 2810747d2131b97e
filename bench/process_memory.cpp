/*
 * Reads a process's memory and CPU time from Linux's /proc and ties a child program's life to an
 * object. The bare-window figure joins the two: it starts glxgears, lets it draw for a second,
 * reads its memory while it still runs, and stops it on return.
 */
#include "bench/process_memory.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace parkade {

double ResidentMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> kb;
            break;
        }
        // Drops the rest of the line so that its values are not taken for keys.
        in.ignore(1 << 12, '\n');
    }
    return kb / 1024;
}

double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // Fields 14 and 15, counted after the command name's closing parenthesis.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // The first word after the parenthesis is field 3, so counting starts there. At 100 ticks a
    // second, 250 ticks give 2.5 s.
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

Child::Child(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the first argument must be a path.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
}

Child::~Child() {
    // Passing -1 to kill would signal every process it may reach.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// With WNOHANG, waitpid returns 0 only while the child has not ended.
bool Child::Running() const { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

double BareGlWindowResidentMb(const std::string& geometry) {
    if (!std::filesystem::exists("/usr/bin/glxgears")) return 0;
    std::vector<std::string> args{"/usr/bin/glxgears"};
    if (!geometry.empty()) args.insert(args.end(), {"-geometry", geometry});
    Child gears(args);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return gears.Running() ? ResidentMb(gears.pid) : 0;
}

}  // namespace parkade
