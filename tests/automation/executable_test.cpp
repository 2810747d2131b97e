// The built executable under --script: replies on standard output in order, the exit status at
// the end of input, after "quit", and when the run cannot start.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "driver_fixture.h"

namespace parkade::test {
namespace {

struct RunResult {
    int status = -1;  // exit code, or -1 when the process did not exit normally
    std::vector<std::string> lines;
    std::string errors;  // all of standard error
};

// Runs the game with `args`, feeding `input` to its standard input, with `env` ("NAME=value", or
// "NAME" to remove it) changed in its environment.
RunResult RunGame(std::vector<std::string> args, const std::string& input,
                  const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), PARKADE_EXE);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    char errName[] = "/tmp/parkade-stderr-XXXXXX";
    int err = mkstemp(errName);
    if (err < 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) {
            size_t eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err, 2);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // Small inputs and replies: all of the input fits the pipe before anything is read.
    ssize_t written = write(in[1], input.data(), input.size());
    EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
    close(in[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        r.lines.push_back(text.substr(start, end - start));
    lseek(err, 0, SEEK_SET);
    for (ssize_t n; (n = read(err, buf, sizeof buf)) > 0;) r.errors.append(buf, static_cast<size_t>(n));
    close(err);
    unlink(errName);
    return r;
}

TEST(Executable, AnswersStandardInputInOrderAndExitsZeroAtItsEnd) {
    TempDir data;
    RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--level", "1",
                           "--script", "-"},
                          "{\"cmd\":\"state\"}\nnot json\n{\"cmd\":\"frames\",\"n\":2}\n"
                          "{\"cmd\":\"find\",\"component\":\"GameManager\"}\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(Json::parse(r.lines[0])["scene"], "Game Play");
    EXPECT_EQ(Json::parse(r.lines[1])["ok"], false);
    EXPECT_EQ(Json::parse(r.lines[2])["frame"], 2);
    EXPECT_EQ(Json::parse(r.lines[3])["paths"], Json::array({"Game Manager"}));
}

TEST(Executable, AScriptFileStopsAtQuit) {
    TempDir data;
    const auto script = data / "script.jsonl";
    std::ofstream(script) << "{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n";
    RunResult r = RunGame({"--headless", "--data-dir", (data / "game").string(), "--script",
                           script.string()},
                          "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, (std::vector<std::string>{R"({"ok":true,"frame":1,"time":0.01666667})",
                                                 R"({"ok":true})"}));
}

TEST(Executable, ARunThatCannotStartExitsNonZero) {
    TempDir data;
    RunResult noScene = RunGame({"--headless", "--data-dir", data.path().string(), "--scene",
                                 "Nowhere", "--script", "-"},
                                "{\"cmd\":\"state\"}\n");
    EXPECT_NE(noScene.status, 0);
    EXPECT_TRUE(noScene.lines.empty());
    RunResult noScript = RunGame({"--headless", "--data-dir", data.path().string(), "--level", "1",
                                  "--script", (data / "missing.jsonl").string()},
                                 "");
    EXPECT_NE(noScript.status, 0);
}

// What went wrong is said where the player looks (stderr), not only in player.log.
TEST(Executable, ABrokenFirstSceneIsExplainedOnStandardError) {
    TempDir data;
    const auto content = data / "content";
    std::filesystem::create_directories(content);
    std::filesystem::copy_file(PARKADE_SOURCE_DIR "/content/materials.json",
                               content / "materials.json");
    std::ofstream(content / "scenes.json")
        << R"({"scenes": [{"name": "Broken", "files": ["broken.json"]}]})";
    std::ofstream(content / "broken.json")
        << R"({"objects": [{"name": "Car", "components": [{"type": "Engine"}]}]})";
    RunResult r = RunGame({"--headless", "--data-dir", (data / "game").string(), "--frames", "1"},
                          "", {"PARKADE_CONTENT=" + content.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("broken.json: Car: Engine: unknown component type"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("player.log"), std::string::npos) << r.errors;
}

TEST(Executable, AScreenshotCannotBeTakenHeadless) {
    TempDir data;
    RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--screenshot",
                           (data / "x.png").string()},
                          "");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("--screenshot needs the renderer"), std::string::npos) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(data / "x.png"));
}

// Without a display SDL would quietly open an invisible window the player can never see.
TEST(Executable, AWindowedRunWithNoDisplaySaysSoAndExits) {
    TempDir data;
    RunResult r = RunGame({"--data-dir", data.path().string()}, "",
                          {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                           "ASAN_OPTIONS=detect_leaks=0"});  // Mesa leaks a little
    EXPECT_EQ(r.status, 1);
    // Either SDL finds no driver at all, or it falls back to an invisible window we refuse.
    EXPECT_TRUE(r.errors.find("no display found") != std::string::npos ||
                r.errors.find("cannot open a window") != std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("--headless"), std::string::npos) << r.errors;
}

// The log starts each run with the build, and stamps every line with its time.
TEST(Executable, PlayerLogNamesTheBuildAndStampsEachLine) {
    TempDir data;
    RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--frames", "1"}, "");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::ifstream log(data / "player.log");
    std::string first;
    ASSERT_TRUE(std::getline(log, first));
    EXPECT_TRUE(std::regex_match(
        first, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z Parkade \d+\.\d+\.\d+ \(\w+ build\), )"
                          R"(renderer: none \(headless\))")))
        << first;
}

}  // namespace
}  // namespace parkade::test
