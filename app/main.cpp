// parkade: the game's executable. See README.md for the command line.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/game_host.h"
#include "app/options.h"
#include "app/run_modes.h"
#include "app/startup_trace.h"
#include "engine/audio/openal_audio.h"

using namespace parkade;

int main(int argc, char** argv) {
    StartupTrace::Begin();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "parkade: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    try {
        HostConfig config;
        config.dataDir = o.dataDir;
        config.seed = o.seed;
        config.capture = o.script.has_value();
        config.adMode = o.adMode;
#ifndef NDEBUG
        config.logToStderr = !o.script;
#endif
        std::string audioLine;
        if (!o.headless) {
            AudioOpenResult audio = OpenAudio(AudioOptions{});
            config.audio = std::move(audio.backend);
            audioLine = audio.logLine;
            StartupTrace::Mark("audio");
        }
        GameHost host(std::move(config));
        StartupTrace::Mark("host");
        if (!audioLine.empty()) host.runtime().log().Write(audioLine);
        return o.headless ? RunHeadless(host, o) : RunWindow(host, o);
    } catch (const std::exception& e) {
        std::cerr << "parkade: " << e.what() << "\n";
        return 1;
    }
}
