#pragma once
// The command line of the parkade executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/option_table.h"
#include "engine/services/ad_settings.h"

namespace parkade {

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> script;  // automation script file, "-" for standard input
    double dt = 1.0 / 60.0;             // fixed frame time of headless runs
    bool dtGiven = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<int> vehicle;
    bool vsync = true;
    std::optional<std::filesystem::path> screenshot;
    int frames = 0;                      // with --screenshot: frames to render first
    std::optional<double> benchRender;   // seconds
    bool demo = false;
    bool allLevels = false;
    std::optional<AdMode> adMode;        // --ads
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Each option of OptionTable() once or more (the last wins); a value follows as "--opt VALUE" or
// "--opt=VALUE".
ParseResult ParseOptions(const std::vector<std::string>& args);

}  // namespace parkade
