// Every level of the real "Game Play", played by the autopilot with vehicle 1 through the same
// run as `parkade --demo --headless --all-levels`: each level must be won within its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/run_demo.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/scene_files/scene_file_loader.h"

namespace parkade {
namespace {

struct DemoLevels : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<GameHost> host;

    DemoLevels() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("parkade_demo_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        Open();
    }
    // The player's own store on disk, as a run of the game opens it.
    void Open() {
        host.reset();
        HostConfig config;
        config.dataDir = dataDir;
        config.seed = 1;
        host = std::make_unique<GameHost>(std::move(config));
    }
    ~DemoLevels() override {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

TEST_F(DemoLevels, TheAutopilotWinsEveryLevelWithVehicleOne) {
    Options o;
    o.headless = true;
    o.demo = true;
    o.allLevels = true;
    // The player's progress must come through untouched.
    host->runtime().prefs().SetInt("Level", 2);
    host->runtime().prefs().SetInt("Cash", 5);
    std::ostringstream out;
    int code = RunDemo(*host, o, out);

    const DemoDirector* director = host->runtime().System<DemoDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->finished()) << out.str();
    ASSERT_GE(director->results().size(), 1u) << out.str();
    std::string lost, loose;
    for (size_t i = 0; i < director->results().size(); ++i) {
        const DemoLevelResult& r = director->results()[i];
        EXPECT_EQ(r.level, static_cast<int>(i) + 1) << "levels are played in order";
        if (r.outcome != LevelOutcome::Complete) {
            lost += "\n  " + r.line;
            continue;
        }
        // A human has room, but must not dawdle: the autopilot wins with 25 % to 60 % left.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.line, m, std::regex(R"(([0-9.]+) s left)"))) << r.line;
        const double left = std::stod(m[1]);
        const double share = left / (r.simulated + left);
        if (share < 0.25 || share > 0.60)
            loose += "\n  " + r.line + " (" + std::to_string(static_cast<int>(share * 100)) + " %)";
    }
    EXPECT_TRUE(lost.empty()) << "levels not won:" << lost;
    EXPECT_TRUE(loose.empty()) << "time limits outside 25-60 % left for the autopilot:" << loose;
    EXPECT_EQ(code, lost.empty() ? 0 : 1);
    EXPECT_NE(out.str().find("demo: "), std::string::npos) << "a summary line ends the run";

    Open();
    EXPECT_EQ(host->runtime().prefs().GetInt("Level", 0), 2);
    EXPECT_EQ(host->runtime().prefs().GetInt("Cash", 0), 5) << "completed levels paid nothing in";
    EXPECT_EQ(host->runtime().prefs().All().size(), 2u);
}

// `--all-levels --vehicle M` wins every level M claims; the bus drives its own lines where the
// general one is too tight for it, and claims neither of the two levels it cannot get into the
// bay of, which level selection marks as too big for it.
TEST_F(DemoLevels, EveryOtherVehicleWinsEveryLevelItFits) {
    const struct {
        int vehicle;
        std::vector<int> leftOut;
    } cases[] = {{2, {}}, {3, {}}, {4, {}}, {5, {18, 20}}, {6, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("vehicle " + std::to_string(c.vehicle));
        Open();
        Options o;
        o.headless = true;
        o.demo = true;
        o.allLevels = true;
        o.vehicle = c.vehicle;
        std::ostringstream out;
        EXPECT_EQ(RunDemo(*host, o, out), 0) << out.str();
        const DemoDirector& director = *host->runtime().System<DemoDirector>();
        EXPECT_EQ(director.results().size(), 20 - c.leftOut.size());
        EXPECT_EQ(director.leftOut(), static_cast<int>(c.leftOut.size()));
        for (const DemoLevelResult& r : director.results())
            EXPECT_EQ(std::count(c.leftOut.begin(), c.leftOut.end(), r.level), 0) << r.line;
    }
}

}  // namespace
}  // namespace parkade

namespace parkade {
namespace {

// A level whose scene cannot be loaded counts as lost, and the demo ends instead of waiting for
// ever.
TEST_F(DemoLevels, ALevelThatCannotLoadIsLostAndTheDemoGoesOn) {
    Runtime& rt = host->runtime();
    std::ostringstream out;
    auto& director = rt.AddSystem<DemoDirector>(rt, std::vector<int>{1, 2}, false, 1, 0.0, &out);
    director.Start();
    ASSERT_TRUE(rt.LoadSceneNow("Game Play"));
    SceneFileOptions broken;
    broken.read = [](const std::string&) {
        return std::optional<std::string>(R"({"objects": [{"name": "X", "components": [{"type": "NoSuchPart"}]}]})");
    };
    rt.scenes().Add("Game Play", SceneFileSource({"broken.json"}, std::move(broken)));
    for (int i = 0; i < 60 * 120 && !director.finished(); ++i) rt.RunFrame(1.0 / 60);
    ASSERT_TRUE(director.finished()) << out.str();
    ASSERT_EQ(director.results().size(), 2u) << out.str();
    EXPECT_EQ(director.results()[0].outcome, LevelOutcome::Complete);
    EXPECT_EQ(director.results()[1].outcome, LevelOutcome::Failed);
    EXPECT_EQ(director.results()[1].line,
              "level 2: failed, the scene \"Game Play\" could not be loaded");
}

}  // namespace
}  // namespace parkade
