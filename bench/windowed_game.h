#pragma once
// The game in a real window on a fresh data folder, started as `parkade --level 1 --vehicle 1`
// starts it, for the benchmarks that measure the window loop (run under Xvfb on a machine
// without a display). The folder goes with the object.
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_host.h"
#include "app/options.h"
#include "app/window_loop.h"

namespace parkade {

struct WindowedGame {
    std::filesystem::path dataDir;
    std::unique_ptr<GameHost> host;
    Options options;
    GameWindow window;  // declared after the host, so it goes first: the renderer, then its window

    // `name` tells the data folder apart. False with the reason when no window or no OpenGL can
    // be had here.
    bool Open(const std::string& name, std::string& error);
    ~WindowedGame();
};

}  // namespace parkade
