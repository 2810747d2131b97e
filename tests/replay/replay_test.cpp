// Recorded attempts played again in a game of their own: the same frames give the same run, pose
// for pose and to the last bit of the result, and watching one changes nothing in the player's
// game. Kept files: the last attempt and the best completed one of each level.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/automation/driver.h"
#include "app/replay_run.h"
#include "app/run_demo.h"
#include "game/demo/demo_level.h"
#include "game/replay/attempt_recorder.h"
#include "game/replay/ghost_car.h"
#include "engine/graphics/graphics_components.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct ReplayTest : GamePlayTest {
    std::vector<ReplayPose> poses;  // the original's, at the replay's sampling frames
    size_t frames = 0;

    AttemptRecorder& Recorder() { return FindComponent<AttemptRecorder>(); }
    void Step() {
        Frame();
        if (++frames % 60 == 0) poses.push_back(Pose());
    }
    void Steps(int n) {
        for (int i = 0; i < n && !manager->hasEnded(); ++i) Step();
    }
    ReplayPose Pose() { return {manager->vehicle->position(), manager->vehicle->rotation()}; }
    void Hold(Key key, bool down) { rt().input().QueueKey(key, down); }

    void ExpectSameRun(const ReplayOutcome& out, const RunRecording& run) {
        ASSERT_TRUE(out.played) << out.error;
        EXPECT_EQ(out.frames, run.frames.size());
        poses.push_back(Pose());
        ASSERT_EQ(out.poses.size(), poses.size());
        for (size_t i = 0; i < poses.size(); ++i)
            EXPECT_EQ(out.poses[i], poses[i]) << "pose " << i << " of " << poses.size();
        EXPECT_EQ(out.ending, run.ending);
        EXPECT_EQ(out.timeLeft, run.timeLeft);
        EXPECT_EQ(out.health, run.health);
    }
};

// The player's keys with a pause in the middle: brake held from a standstill backs the car up,
// which a plain override of the pedals would not do.
TEST_F(ReplayTest, AKeyDrivenAttemptWithAPauseReplaysExactly) {
    Open(1, 1);
    Hold(Key::W, true);
    Steps(100);
    Hold(Key::D, true);
    Steps(40);
    Hold(Key::D, false);
    Hold(Key::W, false);
    manager->Pause();
    Steps(30);
    manager->Resume();
    Hold(Key::S, true);
    Steps(200);
    Hold(Key::S, false);
    Steps(30);
    const RunRecording run = Recorder().recording();
    EXPECT_EQ(run.level, 1);
    EXPECT_EQ(run.vehicle, 1);
    EXPECT_EQ(run.frames.size(), frames);
    const auto before = prefs().All();
    ExpectSameRun(PlayRecording(run), run);
    EXPECT_EQ(prefs().All().size(), before.size());  // nothing stored by watching
}

// Play in the window: frame lengths of whole nanoseconds that differ from frame to frame, the
// player's keys on and off. The frames and steps take under 8 bytes a frame and the ghost's track
// under 8 a point; the run read back plays pose for pose, and its track stays within a
// centimetre and a degree of where the car was.
TEST_F(ReplayTest, WindowFramesAreStoredInAFewBytesEachAndReplayExactly) {
    Open(1, 1);
    uint64_t jitter = 12345;
    auto windowFrame = [&] {
        jitter = jitter * 6364136223846793005u + 1442695040888963407u;
        const auto ns = std::chrono::nanoseconds(15'500'000 + static_cast<int64_t>(jitter >> 44));
        rt().RunFrame(std::chrono::duration<double>(ns).count());
        if (++frames % 60 == 0) poses.push_back(Pose());
    };
    const Key keys[] = {Key::W, Key::A, Key::W, Key::D, Key::S, Key::D};
    for (int i = 0; i < 60 * 60 && !manager->hasEnded(); ++i) {
        if (i % 90 == 0) Hold(keys[(i / 90) % 6], true);
        if (i % 90 == 60) Hold(keys[(i / 90) % 6], false);
        windowFrame();
    }
    const RunRecording& run = Recorder().recording();
    RunRecording trackless = run;
    trackless.track.clear();
    const size_t bytes = EncodeRecording(run).size(), frameBytes = EncodeRecording(trackless).size();
    ASSERT_GT(run.frames.size(), 1800u);  // half a minute at least
    ASSERT_GT(run.track.size(), 300u);
    // The first version took 23 bytes a frame before its steps, and 28 a track point.
    EXPECT_LT(frameBytes, run.frames.size() * 8);
    EXPECT_LT(bytes - frameBytes, run.track.size() * 8);
    auto back = DecodeRecording(EncodeRecording(run));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->track.size(), run.track.size());
    for (size_t i = 0; i < run.track.size(); ++i) {
        const TrackPoint &was = run.track[i], &is = back->track[i];
        EXPECT_LT((is.position - was.position).Length(), 0.01f) << "point " << i;
        EXPECT_LT(AngleBetween(is.rotation, was.rotation), 1.0f) << "point " << i;
    }
    ExpectSameRun(PlayRecording(*back), run);
}

// Whole attempts by the autopilot: level 1, and levels with slow motion and barriers. The
// recordings are read back from the files the game kept.
class ReplayedLevels : public ReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayedLevels, TheKeptAttemptReplaysToTheSameResult) {
    const int level = GetParam();
    Open(level, 1);
    ASSERT_NE(StartAutopilot(*rt().activeScene()).pilot, nullptr);
    Steps(60 * 240);
    ASSERT_TRUE(manager->hasEnded());
    ASSERT_TRUE(Recorder().finished());
    std::string error;
    auto last = LoadRecording(AttemptRecorder::LastRunFile(host->dataFolder(), level), &error);
    ASSERT_TRUE(last) << error;
    EXPECT_EQ(last->ending, RunEnding::Complete);
    ExpectSameRun(PlayRecording(*last), *last);
    auto best = LoadRecording(AttemptRecorder::BestRunFile(host->dataFolder(), level), &error);
    ASSERT_TRUE(best) << error;
    EXPECT_EQ(best->timeLeft, last->timeLeft);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayedLevels, ::testing::Values(1, 14, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The best run is replaced only by a completed attempt with more time left; a damaged best-run
// file is replaced rather than trusted.
TEST_F(ReplayTest, TheBestRunKeepsTheMostTimeLeft) {
    const auto folder = host->dataFolder();
    std::filesystem::create_directories(folder / "runs");
    RunRecording better;
    better.level = 1;
    better.ending = RunEnding::Complete;
    better.timeLeft = 1e6f;
    ASSERT_TRUE(SaveRecording(AttemptRecorder::BestRunFile(folder, 1), better));
    Open(1, 1);
    ASSERT_NE(StartAutopilot(*rt().activeScene()).pilot, nullptr);
    Steps(60 * 240);
    ASSERT_TRUE(Recorder().finished());
    EXPECT_EQ(LoadRecording(AttemptRecorder::BestRunFile(folder, 1))->timeLeft, 1e6f);

    std::ofstream(AttemptRecorder::BestRunFile(folder, 1), std::ios::trunc) << "damaged";
    Open(1, 1);
    ASSERT_NE(StartAutopilot(*rt().activeScene()).pilot, nullptr);
    Steps(60 * 240);
    auto kept = LoadRecording(AttemptRecorder::BestRunFile(folder, 1));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ending, RunEnding::Complete);
    EXPECT_LT(kept->timeLeft, 1e6f);
}

// The best run comes back as a ghost on the next attempt, following its track; switched off, or
// with a damaged file (one log line), there is none.
TEST_F(ReplayTest, TheBestRunDrivesAsAGhostOnTheNextAttempt) {
    auto ghost = [&]() -> GhostCar& { return FindComponent<GhostCar>(); };
    Open(1, 1);
    Frame();
    EXPECT_FALSE(ghost().driving());  // no best run yet
    ASSERT_NE(StartAutopilot(*rt().activeScene()).pilot, nullptr);
    Steps(60 * 240);
    const auto file = AttemptRecorder::BestRunFile(host->dataFolder(), 1);
    auto best = LoadRecording(file);
    ASSERT_TRUE(best);
    ASSERT_GT(best->track.size(), 10u);

    Open(1, 1);
    Frames(90);
    GhostCar& g = ghost();
    ASSERT_TRUE(g.driving());
    TrackPoint expected;
    ASSERT_TRUE(best->TrackAt(90 * kFrame, expected));
    EXPECT_NEAR(Distance(g.object().position(), expected.position), 0, 1e-3);
    // The player's car stands at the start; the ghost has driven on.
    EXPECT_GT(Distance(g.object().position(), manager->vehicle->position()), 1);
    size_t shapes = 0;
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        if (auto* r = o.GetComponent<MeshRenderer>()) {
            ++shapes;
            EXPECT_EQ(r->material.name, "Ghost");
            EXPECT_FALSE(r->castShadows);
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    visit(g.object());
    EXPECT_GT(shapes, 0u);

    prefs().SetInt(GhostCar::kPrefKey, 0);
    Open(1, 1);
    Frame();
    EXPECT_FALSE(ghost().driving());
    prefs().SetInt(GhostCar::kPrefKey, 1);
    std::ofstream(file, std::ios::trunc) << "damaged";
    Open(1, 1);
    Frame();
    EXPECT_FALSE(ghost().driving());
    EXPECT_NE(LogText().find("No ghost: level-1-best.run not a recorded run"), std::string::npos);
}

// The self-play demo keeps its attempt apart: it replays, but never becomes the player's best.
TEST_F(ReplayTest, ADemoRunIsKeptApartFromThePlayersRuns) {
    Options o;
    o.headless = true;
    o.demo = true;
    o.level = 1;
    o.vehicle = 1;
    std::ostringstream out;
    ASSERT_EQ(RunDemo(*host, o, out), 0) << out.str();
    const auto folder = host->dataFolder();
    EXPECT_FALSE(std::filesystem::exists(AttemptRecorder::BestRunFile(folder, 1)));
    EXPECT_FALSE(std::filesystem::exists(AttemptRecorder::LastRunFile(folder, 1)));
    auto run = LoadRecording(AttemptRecorder::DemoRunFile(folder, 1));
    ASSERT_TRUE(run);
    const ReplayOutcome replayed = PlayRecording(*run);
    EXPECT_EQ(replayed.ending, RunEnding::Complete);
    EXPECT_EQ(replayed.timeLeft, run->timeLeft);

    // The driver plays kept files too, and says when one cannot be read.
    Driver driver(*host);
    const std::string file = AttemptRecorder::DemoRunFile(folder, 1).string();
    auto reply = nlohmann::json::parse(driver.Handle(
        nlohmann::json{{"cmd", "replay"}, {"file", file}}.dump()));
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["ending"], "complete");
    EXPECT_EQ(reply["same"], true);
    reply = nlohmann::json::parse(driver.Handle(R"({"cmd":"replay","level":1,"run":"best"})"));
    EXPECT_EQ(reply["ok"], false);
    EXPECT_NE(reply["error"].get<std::string>().find("level-1-best.run: cannot be read"),
              std::string::npos)
        << reply.dump();
}

}  // namespace
}  // namespace parkade
