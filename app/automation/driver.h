#pragma once
// The automation driver: plays the real game from JSON commands, one per line, and answers
// each with exactly one JSON line, {"ok":true,...} or {"ok":false,"error":"..."}. The commands
// are listed in README.md ("Automation"). Bad input of any kind gets an error reply; nothing a
// line says can stop the driver except "quit" and the end of input.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace parkade {

class GameHost;

namespace automation {
class Session;
}

struct DriverConfig {
    double dt = 1.0 / 60.0;  // seconds per frame, fixed
    // Caps on what one command may run, so that a stray number cannot hang a script.
    int64_t maxFramesPerCommand = 1'000'000;
    double maxSecondsPerCommand = 3600;
};

class Driver {
public:
    // The game must have its first scene loaded. The driver adds its own frame hooks to the
    // runtime and reads the host's captured log and events (capturing them itself if the host
    // does not).
    Driver(GameHost& host, DriverConfig config = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Answers one line (no newline in or out). Never throws.
    std::string Handle(std::string_view line);
    // True once a "quit" command was answered.
    bool finished() const;

    // Answers every line of `in` until its end or a "quit", each reply flushed at once. Blank
    // lines are skipped without a reply.
    void Run(std::istream& in, std::ostream& out);

private:
    std::unique_ptr<automation::Session> session_;
};

}  // namespace parkade
