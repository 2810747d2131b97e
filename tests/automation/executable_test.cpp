// The built executable under --script: replies on standard output in order, the exit status at
// the end of input, after "quit", and when the run cannot start.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "driver_fixture.h"

namespace parkade::test {
namespace {

struct RunResult {
    int status = -1;  // exit code, or -1 when the process did not exit normally
    std::vector<std::string> lines;
};

// Runs the game with `args`, feeding `input` to its standard input.
RunResult RunGame(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), PARKADE_EXE);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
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

}  // namespace
}  // namespace parkade::test
