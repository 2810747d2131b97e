/*
 * Feeds argument lists to the command line parser and checks either the options that come out or
 * the error text, where an empty error means success. The help text is held against the option
 * table itself, so an option added to the table but not to the help fails here. The version text
 * is held against the version the program reports. None of this needs a scene, a driver or a data
 * folder.
 */
#include <gtest/gtest.h>

#include "app/cli/version.h"
#include "app/options.h"

namespace parkade {
namespace {

ParseResult Parse(std::vector<std::string> args) { return ParseOptions(args); }

TEST(CommandLine, ValuesFollowAsTheNextArgumentOrAfterAnEqualsSign) {
    // Both spellings of the same four options must give equal results. The folder /tmp/a=b
    // contains an equals sign itself, so only the first one in --data-dir=/tmp/a=b may split name
    // from value.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--level", "3", "--data-dir", "/tmp/a=b", "--ads", "nofill", "--dt", "0.02"},
             {"--level=3", "--data-dir=/tmp/a=b", "--ads=nofill", "--dt=0.02"}}) {
        ParseResult r = Parse(args);
        ASSERT_EQ(r.error, "") << args[0];
        EXPECT_EQ(r.options.level, 3);
        EXPECT_EQ(r.options.dataDir, std::filesystem::path("/tmp/a=b"));
        EXPECT_EQ(r.options.adMode, AdMode::NoFill);
        EXPECT_DOUBLE_EQ(r.options.dt, 0.02);
    }
    // No --headless is given, yet headless must come out true as a consequence of the other
    // options.
    ParseResult r = Parse({"--script=-", "--version", "-h", "--demo"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.script, "-");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.version);
    EXPECT_TRUE(r.options.help);
}

TEST(CommandLine, MistakesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--levels", "2"}, "unknown option --levels"},
        {{"--levels=2"}, "unknown option --levels"},
        {{"level"}, "unknown option level"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--level"}, "--level needs a value (N)"},
        {{"--level="}, "--level needs a value (N), not an empty one"},
        {{"--data-dir", ""}, "--data-dir needs a value (DIR)"},
        {{"--level=0"}, "--level needs a number from 1"},
        {{"--vehicle", "two"}, "--vehicle needs a number from 1"},
        {{"--dt=0"}, "--dt needs a number of seconds above 0 and at most 1"},
        {{"--ads=loud"}, "--ads needs one of"},
        {{"--all-levels"}, "--all-levels goes with --demo"},
        {{"--screenshot=a.png", "--headless"}, "--screenshot needs the renderer"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        // Only the start of the message is compared, so what follows, such as the choices after
        // "needs one of", can change freely.
        EXPECT_TRUE(r.error.starts_with(c.error)) << c.args[0] << ": " << r.error;
    }
}

TEST(CommandLine, HelpNamesEveryOptionTheEnvironmentFilesAndExitCodes) {
    const std::string help = UsageText();
    for (const OptionInfo& o : OptionTable()) {
        EXPECT_NE(help.find("  " + std::string(o.name)), std::string::npos) << o.name;
        // Compares addresses, so FindOption must return the table's own entry, and a name listed
        // twice would fail for one of the two.
        EXPECT_EQ(FindOption(o.name), &o);
    }
    for (const char* text : {"PARKADE_CONTENT", "XDG_DATA_HOME", "SDL_VIDEODRIVER",
                             "~/.local/share/parkade", "Exit status:", "  2 ", "--opt=VALUE"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    EXPECT_EQ(FindOption("-h"), FindOption("--help"));
    EXPECT_EQ(FindOption("--nothing"), nullptr);
}

TEST(CommandLine, VersionComesFromTheBuild) {
    EXPECT_NE(ProgramVersion(), "unknown");
    EXPECT_TRUE(VersionText().starts_with("parkade " + std::string(ProgramVersion()) + " ("));
}

}  // namespace
}  // namespace parkade
