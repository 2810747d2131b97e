#pragma once
// What a run tells the player when it starts and when its first scene cannot be built: the log's
// first line names the build, and a failed first scene is explained on stderr, not only in the
// log file.
#include <string>
#include <string_view>

namespace parkade {

class GameHost;

// "Parkade 0.1.0 (Release build), renderer: llvmpipe ...", written once at the start of a run,
// then the interface fonts in use and the host's start notes.
void LogStartLine(GameHost& host, std::string_view renderer);

// Loads `scene` at once. On failure prints the load's first error (file, object path, field) to
// stderr, with the log's path, prefixed by `who` ("parkade", "demo"), and returns false.
bool LoadFirstScene(GameHost& host, const std::string& scene, std::string_view who);

}  // namespace parkade
