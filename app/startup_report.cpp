/*
 * Writes the opening log lines of a run, and loads the first scene while listening to the log so
 * that a failure can be explained on stderr.
 */
#include "app/startup_report.h"

#include <iostream>
#include <memory>

#include "app/cli/version.h"
#include "app/game_host.h"
#include "engine/core/runtime.h"
#include "engine/data/data_files.h"
#include "engine/render_backend/font.h"

namespace parkade {

void LogStartLine(GameHost& host, std::string_view renderer) {
    host.runtime().log().Write("Parkade " + std::string(ProgramVersion()) + " (" +
                               std::string(BuildType()) + " build), renderer: " +
                               std::string(renderer));
    if (host.fonts()) host.runtime().log().Write("Interface fonts: " + host.fonts()->Description());
    for (const std::string& line : host.startNotes()) host.runtime().log().Write(line);
}

bool LoadFirstScene(GameHost& host, const std::string& scene, std::string_view who) {
    Runtime& rt = host.runtime();
    auto lines = std::make_shared<MemoryLogSink>();
    // LoadSceneNow returns only a bool, so an extra sink catches what it logs. The sink is removed
    // on success too, and `lines` keeps it alive for the search below.
    rt.log().AddSink(lines);
    const bool loaded = rt.LoadSceneNow(scene);
    rt.log().RemoveSink(lines.get());
    if (loaded) return true;
    // The load's own line says what was wrong: "Scene "Game Play" failed to load: file: path:
    // field: ...".
    std::string why = "the scene \"" + scene + "\" could not be loaded";
    // For Game Play the prefix is `Scene "Game Play" `; the first captured line starting with it
    // wins, else the general sentence stays.
    const std::string prefix = "Scene \"" + scene + "\" ";
    for (const std::string& line : lines->lines) {
        if (line.starts_with(prefix)) {
            why = line;
            break;
        }
    }
    std::cerr << who << ": " << why << "\n(see "
              << (host.dataFolder() / kPlayerLogFileName).string() << ")\n";
    return false;
}

}  // namespace parkade
