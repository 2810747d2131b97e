/*
 * Keeps one process-wide list of named moments on the steady clock and formats them as
 * milliseconds since the start, in marking order.
 */
#include "app/startup_trace.h"

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace parkade {
namespace {

using Clock = std::chrono::steady_clock;

struct Trace {
    Clock::time_point begin = Clock::now();
    std::vector<std::pair<const char*, Clock::time_point>> steps;
};

// Without Begin(), time would count from the first call here.
Trace& TheTrace() {
    static Trace t;
    return t;
}

}  // namespace

void StartupTrace::Begin() { TheTrace() = Trace{}; }

void StartupTrace::Mark(const char* step) { TheTrace().steps.emplace_back(step, Clock::now()); }

std::string StartupTrace::Line() {
    const Trace& t = TheTrace();
    std::string line = "Start-up (ms after main):";
    for (size_t i = 0; i < t.steps.size(); ++i) {
        char part[64];
        const double ms =
            std::chrono::duration<double, std::milli>(t.steps[i].second - t.begin).count();
        // Only later steps get a comma; a part is cut at 63 characters.
        std::snprintf(part, sizeof part, "%s %s %.0f", i ? "," : "", t.steps[i].first, ms);
        line += part;
    }
    return line;
}

}  // namespace parkade
