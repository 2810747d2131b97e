/*
 * Boots a game host on an emptied temporary folder of its own process, with a fixed seed, opens a
 * window on it, and deletes the folder on destruction.
 */
#include "bench/windowed_game.h"

#include <unistd.h>

#include "engine/audio_backend/audio_backend.h"

namespace parkade {

bool WindowedGame::Open(const std::string& name, std::string& error) {
    dataDir = std::filesystem::temp_directory_path() /
              ("parkade_bench_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    HostConfig config;
    config.dataDir = dataDir;
    config.seed = 1;
    host = std::make_unique<GameHost>(std::move(config));
    options.level = options.vehicle = 1;
    host->FirstScene(options);
    return OpenGameWindow(*host, options, window, error);
}

WindowedGame::~WindowedGame() {
    if (!dataDir.empty()) {
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
}

}  // namespace parkade
