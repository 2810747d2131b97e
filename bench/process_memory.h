#pragma once
// What the benchmarks read about a process from /proc, and a child process they start and stop.
#include <sys/types.h>

#include <string>
#include <vector>

namespace parkade {

// Resident memory in MB (VmRSS).
double ResidentMb(pid_t pid);
// User plus system CPU seconds.
double CpuSeconds(pid_t pid);

// A program started with the benchmark's environment, stopped (SIGTERM) when this goes.
struct Child {
    pid_t pid = -1;
    explicit Child(std::vector<std::string> args);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Running() const;
};

// The driver's floor: a bare GL window's (glxgears') resident memory after a second of
// drawing; 0 where there is no glxgears. Its own small window unless a geometry ("1280x720")
// is given: the driver's framebuffers grow with the window.
double BareGlWindowResidentMb(const std::string& geometry = "");
// The size of the window the game opens (and of Xvfb's screen in the README's runs).
inline constexpr const char* kGameWindowGeometry = "1280x720";

}  // namespace parkade
