// A watched replay from the result window: the attempt just made plays again on the screen, in
// a game of its own, with pause, 2x, the cameras and exit; the player comes back to the same
// result window, and nothing of the player's game (store, kept runs) has changed by a byte.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../data/temp_dir.h"
#include "app/automation/driver.h"
#include "app/game_host.h"
#include "app/replay_watch.h"
#include "app/startup_report.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/render_backend/null_renderer.h"
#include "engine/sound/sound_system.h"
#include "game/level/game_manager.h"
#include "game/level/parking.h"
#include "game/replay/replay_cameras.h"
#include "packages/vehicle/car_camera.h"

namespace parkade {
namespace {

using nlohmann::json;

// Every byte of every file in the data folder but the log and the analytics, by name.
std::map<std::string, std::string> StoredBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(e.path(), folder).string();
        if (name.rfind("player.log", 0) == 0 || name == "analytics.jsonl") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

struct WatchTest : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Driver> driver;

    WatchTest() {
        HostConfig config;
        config.dataDir = dir.path();  // the real store, on disk
        config.seed = 1;
        config.capture = true;
        config.adMode = AdMode::NoFill;
        host = std::make_unique<GameHost>(std::move(config));
        host->runtime().prefs().SetInt("ShowSettingDialogue", 1);
        Options o;
        o.level = 1;
        o.vehicle = 1;
        EXPECT_TRUE(LoadFirstScene(*host, host->FirstScene(o), "test"));
        driver = std::make_unique<Driver>(*host);
    }

    json Do(const json& cmd) {
        json reply = json::parse(driver->Handle(cmd.dump()));
        EXPECT_EQ(reply["ok"], true) << cmd.dump() << " -> " << reply.dump();
        return reply;
    }
    double GameTime() { return Do({{"cmd", "state"}})["gameTime"].get<double>(); }
    void Tap(const char* key) { Do({{"cmd", "key"}, {"key", key}, {"action", "tap"}}); }
    void Seconds(double s) { Do({{"cmd", "seconds"}, {"s", s}}); }
    json Controls(const char* field) {
        return Do({{"cmd", "get"}, {"path", "Replay View"}, {"component", "ReplayControls"},
                   {"field", field}})["value"];
    }

    // Level 1 driven to its bay with the keys the README shows, to the result window.
    void ClearLevelOne() {
        Do({{"cmd", "drive"}, {"gas", 0.6}});
        Seconds(6.75);
        Do({{"cmd", "drive"}, {"brake", 1}});
        Do({{"cmd", "until"}, {"path", "Level Complete Window"}, {"active", true}, {"timeout", 30}});
        Do({{"cmd", "drive"}, {"release", true}});
        Seconds(3);  // the window's counts have run
    }
    void PressReplay() {
        Do({{"cmd", "click"}, {"path", "Level Complete Window/Body/Buttons/Replay"}});
        ASSERT_TRUE(host->watching());
    }
};

TEST_F(WatchTest, AWatchedReplayChangesNothingAndGivesTheResultWindowBack) {
    ClearLevelOne();
    const auto stored = StoredBytes(dir.path());
    ASSERT_TRUE(stored.count("prefs.sqlite3"));
    ASSERT_TRUE(stored.count("runs/level-1-last.run"));
    const json prefs = Do({{"cmd", "prefs"}})["prefs"];

    PressReplay();
    EXPECT_EQ(Do({{"cmd", "object"}, {"path", "Replay View/Badge/Label"}})["text"], "REPLAY");
    // The replay's level shows none of the player's windows or driving buttons.
    EXPECT_EQ(Do({{"cmd", "object"}, {"path", "Driving Controls"}})["activeInHierarchy"], false);

    // 1x runs the replay's clock at the watcher's pace, a pause holds it, 2x doubles it.
    double t = GameTime();
    Seconds(1);
    EXPECT_NEAR(GameTime() - t, 1.0, 0.02);
    Tap("space");
    EXPECT_EQ(Controls("paused"), true);
    t = GameTime();
    Seconds(1);
    EXPECT_EQ(GameTime(), t);
    Tap("f");
    Tap("space");
    EXPECT_EQ(Controls("fast"), true);
    t = GameTime();
    Seconds(1);
    EXPECT_NEAR(GameTime() - t, 2.0, 0.04);
    host->PauseWatching();  // the window went to the background
    t = GameTime();
    Seconds(1);
    EXPECT_EQ(GameTime(), t);
    Tap("space");

    // To the end, with a hold, and back: the same window, the same store, the same files.
    Seconds(12 + ReplayWatch::kEndHoldSeconds);
    ASSERT_FALSE(host->watching());
    EXPECT_EQ(Do({{"cmd", "object"}, {"path", "Level Complete Window"}})["activeInHierarchy"], true);
    EXPECT_EQ(Do({{"cmd", "prefs"}})["prefs"], prefs);
    EXPECT_EQ(StoredBytes(dir.path()), stored);

    // Exit leaves at once, and the window's buttons still work.
    PressReplay();
    Seconds(0.5);
    Tap("escape");
    Do({{"cmd", "frames"}, {"n", 1}});
    EXPECT_FALSE(host->watching());
    EXPECT_EQ(StoredBytes(dir.path()), stored);
    Do({{"cmd", "click"}, {"path", "Level Complete Window/Body/Buttons/Next"}});
    Seconds(2);
    EXPECT_EQ(Do({{"cmd", "state"}})["scene"], "Selection");
}

// C steps through the chase camera, the three fixed ones and auto; a fixed one takes the view
// from the chase camera and looks at the car from its place by the course.
TEST_F(WatchTest, TheCameraKeyCyclesTheChaseFixedAndAutoCameras) {
    ClearLevelOne();
    PressReplay();
    Runtime& replay = host->front();
    Scene* scene = replay.activeScene();
    ASSERT_NE(scene, nullptr);
    GameManager* manager = nullptr;
    scene->ForEachObject([&](SceneObject& o) {
        if (!manager) manager = o.GetComponent<GameManager>();
    });
    ASSERT_NE(manager, nullptr);
    const ReplayCameras* cameras = nullptr;
    replay.persistentScene().ForEachObject([&](SceneObject& o) {
        if (!cameras) cameras = o.GetComponent<ReplayCameras>();
    });
    ASSERT_NE(cameras, nullptr);
    // The last fixed camera watches the level's bay.
    const Parking* bay = manager->level->GetComponentsInChildren<Parking>().front();
    EXPECT_EQ(cameras->fixedCameras()[2].anchor, bay->parkingPoint->position());
    SceneObject& view = manager->carCamera->object();

    const char* names[] = {"Start", "Midway", "Finish", "Auto", "Chase"};
    for (int i = 0; i < 5; ++i) {
        Tap("c");
        EXPECT_EQ(Controls("view"), names[i]);
        EXPECT_EQ(manager->carCamera->enabled(), i == 4) << names[i];
        if (i < 3) {
            const Vec3 eye = cameras->fixedCameras()[static_cast<size_t>(i)].eye;
            EXPECT_EQ(view.position(), eye) << names[i];
            EXPECT_GT(eye.y, bay->parkingPoint->position().y + 3) << names[i];
        }
    }
}

// The level-failed window has the button too; the replay plays to the attempt's end and gives
// the window back.
TEST_F(WatchTest, TheFailedWindowsReplayWatchesTheAttemptAndGivesTheWindowBack) {
    Do({{"cmd", "drive"}, {"gas", 0.3}});
    Seconds(2);
    Do({{"cmd", "set"}, {"path", "Game Manager"}, {"component", "GameManager"}, {"field", "totalTime"},
        {"value", 0.05}});
    Do({{"cmd", "until"}, {"path", "Level Failed Window"}, {"active", true}, {"timeout", 5}});
    Seconds(3);
    Do({{"cmd", "click"}, {"path", "Level Failed Window/Body/Buttons/Replay"}});
    ASSERT_TRUE(host->watching());
    Seconds(2 + 2.1 + ReplayWatch::kEndHoldSeconds);
    ASSERT_FALSE(host->watching());
    EXPECT_EQ(Do({{"cmd", "object"}, {"path", "Level Failed Window"}})["activeInHierarchy"], true);
    Do({{"cmd", "click"}, {"path", "Level Failed Window/Body/Buttons/Restart"}});
}

// Each watched replay draws into the window's renderer and gives back all it put there: twenty in
// a row leave it holding what it held before.
TEST_F(WatchTest, ReplaysInARowLeaveTheRendererAsItWas) {
    NullRenderer renderer;
    host->SetReplayOutput({&renderer, host->fonts(), {}});
    ClearLevelOne();
    auto held = [&] {
        return std::array<size_t, 3>{renderer.MeshCount(), renderer.TextureCount(),
                                     renderer.MaterialCount()};
    };
    const auto before = held();
    for (int i = 0; i < 20; ++i) {
        PressReplay();
        Seconds(0.25);
        ASSERT_GT(renderer.MaterialCount(), before[2]) << "replay " << i;  // it drew
        Tap("escape");
        Do({{"cmd", "frames"}, {"n", 1}});
        ASSERT_FALSE(host->watching());
        EXPECT_EQ(held(), before) << "after replay " << i;
    }
}

// The replay's game takes the player's "Sound": its car is heard, or nothing is.
TEST_F(WatchTest, TheReplayIsSilentWhenSoundIsOff) {
    ClearLevelOne();
    for (const int sound : {1, 0}) {
        Do({{"cmd", "pref"}, {"key", "Sound"}, {"int", sound}});
        PressReplay();
        Seconds(0.5);
        const float gain = host->front().System<SoundSystem>()->backend().EffectiveGain();
        if (sound == 1)
            EXPECT_GT(gain, 0);
        else
            EXPECT_EQ(gain, 0);
        Tap("escape");
        Do({{"cmd", "frames"}, {"n", 1}});
        ASSERT_FALSE(host->watching());
    }
}

}  // namespace
}  // namespace parkade
