/*
 * Runs the game with no window. A demo goes to RunDemo before any scene is loaded; otherwise the
 * first scene is loaded, and then either a script drives the host or fixed steps run until the
 * frame limit, a signal or a quit request.
 */
#include <csignal>
#include <fstream>
#include <iostream>

#include "app/automation/driver.h"
#include "app/game_host.h"
#include "app/run_demo.h"
#include "app/run_modes.h"
#include "app/startup_report.h"

namespace parkade {
namespace {
// A signal handler may do very little, so it only sets this flag, and the frame loop polls it
// between frames.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int RunHeadless(GameHost& host, const Options& o) {
    LogStartLine(host, "none (headless)");
    if (o.demo) return RunDemo(host, o);
    Runtime& rt = host.runtime();
    std::string first = host.FirstScene(o);
    if (!LoadFirstScene(host, first, "parkade")) return 1;
    if (o.script) {
        std::ifstream file;
        if (*o.script != "-") {
            file.open(*o.script);
            if (!file) {
                std::cerr << "parkade: cannot read the script " << *o.script << "\n";
                return 2;
            }
        }
        Driver driver(host, DriverConfig{.dt = o.dt});
        driver.Run(*o.script == "-" ? std::cin : file, std::cout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Without a frame count a headless run goes on until it is stopped or the game quits.
    for (int i = 0; (o.frames <= 0 || i < o.frames) && !gStop && !rt.quitRequested(); ++i)
        rt.RunFrame(o.dt);
    return 0;
}

}  // namespace parkade
