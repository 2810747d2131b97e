// parkade: the game's executable. See README.md for the command line.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/cli/version.h"
#include "app/game_host.h"
#include "app/options.h"
#include "app/run_modes.h"
#include "app/startup_report.h"
#include "app/startup_trace.h"
#include "engine/audio_backend/openal_audio.h"
#include "engine/render_backend/font.h"

using namespace parkade;

// Returns 2 for a command line that was not understood, 1 when the start fails or an exception
// ends the run, and otherwise what the run mode returns. Help and version answer before a host is
// built.
int main(int argc, char** argv) {
    StartupTrace::Begin();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "parkade: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    const Options& o = parsed.options;
    // Help is tested first: with both --help and --version the usage text is printed.
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << VersionText();
        return 0;
    }
    try {
        HostConfig config;
        config.dataDir = o.dataDir;
        config.seed = o.seed;
        config.capture = o.script.has_value();
        config.adMode = o.adMode;
        // Every run lays out text, headless ones too (pointer hits depend on it).
        std::string fontError;
        config.fonts = FontSet::LoadDefault(fontError);
#ifndef NDEBUG
        config.logToStderr = !o.script;
#endif
        if (!o.headless) {
            // A headless run opens no sound device and leaves config.audio unset.
            AudioOpenResult audio = OpenAudio(AudioOptions{});
            config.audio = std::move(audio.backend);
            // The host and its log do not exist yet, so the line travels in the config.
            if (!audio.logLine.empty()) config.startNotes.push_back(audio.logLine);
            StartupTrace::Mark("audio");
        }
        // Must be read before the move below, which empties config.fonts.
        const bool haveFonts = config.fonts != nullptr;
        GameHost host(std::move(config));
        StartupTrace::Mark("host");
        // The missing font is reported after the host is built, so that the message reaches the
        // log as well as standard error.
        if (!haveFonts) {
            const std::string line = "No usable interface font (" + fontError +
                                     "); install fonts-dejavu-core or any TrueType font";
            LogStartLine(host, "none (no usable font)");
            host.runtime().log().Write(line);
            std::cerr << "parkade: " << line << "\n";
            return 1;
        }
        return o.headless ? RunHeadless(host, o) : RunWindow(host, o);
    } catch (const std::exception& e) {
        std::cerr << "parkade: " << e.what() << "\n";
        return 1;
    }
}
