/*
 * Turns four constant tables into the text of --help and hands the same tables out to other
 * readers. UsageText walks them in a fixed order (options, environment, files, exit status) and
 * sends each row through one helper that aligns and wraps it. FindOption searches the option table
 * by exact name. The arrays are compile-time constants, so the spans, views and pointers given out
 * stay valid for the whole run and nobody frees them.
 */
#include "app/cli/option_table.h"

#include <algorithm>

namespace parkade {
namespace {

// Row order is the order of the help text. FindOption stops at the first match, so a repeated name
// would hide the later row.
constexpr OptionInfo kOptions[] = {
    {OptionId::Level, "--level", "N", "store level N and open \"Game Play\" directly"},
    {OptionId::Vehicle, "--vehicle", "M", "store vehicle M (with --level)"},
    {OptionId::DataDir, "--data-dir", "DIR", "where progress, settings and logs live"},
    {OptionId::Headless, "--headless", "", "no window and no sound; fixed frame clock"},
    {OptionId::Script, "--script", "FILE", "run automation commands (JSON lines) from FILE, "
                                            "or from standard input for -; implies --headless"},
    {OptionId::Dt, "--dt", "SECONDS", "frame time of headless runs (default 1/60)"},
    {OptionId::Seed, "--seed", "N", "fix the random source"},
    {OptionId::Scene, "--scene", "NAME", "first scene to open"},
    {OptionId::Demo, "--demo", "", "let the autopilot play (with --level, --vehicle)"},
    {OptionId::AllLevels, "--all-levels", "", "with --demo --headless: play every level"},
    {OptionId::Screenshot, "--screenshot", "FILE",
     "render --frames N frames, save the last as PNG, exit"},
    {OptionId::Frames, "--frames", "N", "frames to render before the screenshot"},
    {OptionId::BenchRender, "--bench-render", "SECONDS",
     "render \"Game Play\" for SECONDS and print frame times"},
    {OptionId::NoVsync, "--no-vsync", "", "do not wait for the display between frames"},
    {OptionId::Ads, "--ads", "MODE",
     "ad networks: fill, nofill, fail, slow or skip (over ads.json)"},
    {OptionId::Version, "--version", "", "print the version and exit"},
    {OptionId::Help, "--help", "", "print this text and exit"},
};

constexpr NamedText kEnvironment[] = {
    {"XDG_DATA_HOME", "the data folder is $XDG_DATA_HOME/parkade when --data-dir is not given"},
    {"HOME", "the data folder is ~/.local/share/parkade when XDG_DATA_HOME is not set either"},
    {"PARKADE_CONTENT", "a content folder (holding scenes.json) to play instead of the "
                        "installed one"},
    {"SDL_VIDEODRIVER", "the window system; offscreen draws without a display"},
};

constexpr NamedText kFiles[] = {
    {"~/.local/share/parkade/", "the default data folder (created with mode 0700): "
                                "prefs.sqlite3 (progress and settings), vehiclesInfo.dat "
                                "(the shop), player.log (the debug log), ads.json (optional)"},
    {"../share/parkade/", "the game's content (scenes and prefabs), beside the installed "
                          "executable's folder"},
};

constexpr ExitCode kExitCodes[] = {
    {0, "the game was closed, or a script, demo or screenshot run finished"},
    {1, "the game could not start or its run failed: no content, no usable font, no window, "
        "a first scene that does not load, a screenshot that cannot be written"},
    {2, "the command line was not understood, or the script file cannot be read"},
};

}  // namespace

std::span<const OptionInfo> OptionTable() { return kOptions; }
std::span<const NamedText> EnvironmentTable() { return kEnvironment; }
std::span<const ExitCode> ExitCodeTable() { return kExitCodes; }
std::span<const NamedText> FileTable() { return kFiles; }

// Matches the whole name, dashes included: "--level" is found, while "--level=3" and "level" give
// null, so a value has to be cut off first. "-h" is rewritten here because the table has no row
// for it.
const OptionInfo* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                           [&](const OptionInfo& o) { return o.name == name; });
    return it == std::end(kOptions) ? nullptr : &*it;
}

std::string UsageText() {
    // Two columns, the right one wrapped at word boundaries to fit 80 columns.
    constexpr size_t kIndent = 24, kWidth = 79;
    auto column = [](std::string& out, std::string_view left, std::string_view right) {
        std::string line = "  " + std::string(left);
        // Left text of up to 20 characters fits beside its help: "--level N" needs 2 + 9 + 2 = 13
        // and is padded to 24.
        line.resize(line.size() + 2 > kIndent ? line.size() + 2 : kIndent, ' ');
        // "--bench-render SECONDS" needs 2 + 22 + 2 = 26, so its two padding spaces are dropped
        // and the help starts on the next line.
        if (line.size() > kIndent) line = line.substr(0, line.size() - 2) + "\n" + std::string(kIndent, ' ');
        // Without a line break rfind gives npos, and the unsigned subtraction wraps round to the
        // plain length, 24. With one, only the last line counts: 49 - 24 - 1 = 24 in the example
        // above.
        size_t width = line.size() - line.rfind('\n', line.size()) - 1;
        for (size_t pos = 0; pos < right.size();) {
            size_t end = right.find(' ', pos);
            if (end == std::string_view::npos) end = right.size();
            const std::string_view word = right.substr(pos, end - pos);
            // A width above 24 means the line already holds a word. At width 70 an 8-letter word
            // ends at 70 + 1 + 8 = 79 and stays, a 9-letter one wraps. The first word of a line
            // skips this test, so an overlong one simply runs past the edge.
            if (width > kIndent && width + 1 + word.size() > kWidth) {
                line += "\n" + std::string(kIndent, ' ');
                width = kIndent;
            } else if (width > kIndent) {
                line += ' ';
                ++width;
            }
            line += word;
            width += word.size();
            // Steps over the space; after the last word this lands past the end and stops the
            // loop.
            pos = end + 1;
        }
        out += line + "\n";
    };
    std::string out = "Usage: parkade [OPTION]...\nParkade, " + std::string(kProgramSummary) +
                      ".\nWithout options it opens the main menu in a window.\n\n"
                      "Options (a value follows as --opt VALUE or --opt=VALUE):\n";
    for (const OptionInfo& o : kOptions)
        column(out, std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value)),
               o.help);
    out += "\nEnvironment:\n";
    for (const NamedText& e : kEnvironment) column(out, e.name, e.text);
    out += "\nFiles:\n";
    for (const NamedText& f : kFiles) column(out, f.name, f.text);
    out += "\nExit status:\n";
    for (const ExitCode& e : kExitCodes) column(out, std::to_string(e.code), e.meaning);
    return out;
}

}  // namespace parkade
