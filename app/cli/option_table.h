#pragma once
// What the command line offers, as data: the options with their values and help, the
// environment variables the game reads, where its files live and its exit codes. `--help` and
// the manual page are both written from these tables, so they cannot drift apart.
#include <span>
#include <string>
#include <string_view>

namespace parkade {

enum class OptionId {
    Level, Vehicle, DataDir, Headless, Script, Dt, Seed, Scene, Demo, AllLevels, Screenshot,
    Frames, BenchRender, NoVsync, Ads, Version, Help,
};

struct OptionInfo {
    OptionId id;
    std::string_view name;   // "--level"
    std::string_view value;  // what follows it ("N"); empty for a switch
    std::string_view help;   // one sentence, no trailing full stop
};

struct NamedText {
    std::string_view name;
    std::string_view text;
};

struct ExitCode {
    int code;
    std::string_view meaning;
};

std::span<const OptionInfo> OptionTable();
// The option named `name` ("--level", or "-h" for --help); null when there is none.
const OptionInfo* FindOption(std::string_view name);
std::span<const NamedText> EnvironmentTable();
std::span<const ExitCode> ExitCodeTable();
// The files a run reads and writes, by where they are.
std::span<const NamedText> FileTable();

inline constexpr std::string_view kProgramSummary =
    "a 3D driving-and-parking game";
inline constexpr std::string_view kProgramDescription =
    "Pick a vehicle and a level, drive the course against the clock without wrecking the car, "
    "and win by holding it in the marked bay while the bar fills, or by crossing the finish "
    "line. Levels pay cash, which buys and upgrades vehicles, and unlock the next level. "
    "Without options the game opens its main menu in a window.";

// The whole of `parkade --help`.
std::string UsageText();

}  // namespace parkade
