#pragma once
// The real "Game Play" scene, hosted as the game hosts it (in-memory store, fixed seed, captured
// log and analytics) and stepped headless at 60 frames per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_host.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/scene_object.h"
#include "engine/scene_files/scene_file_loader.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"

namespace parkade {

struct GamePlayTest : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;

    std::filesystem::path dataDir;
    AdMode adMode;
    bool firstRun;
    std::unique_ptr<GameHost> host;
    GameManager* manager = nullptr;

    // The ad networks have nothing unless a test asks for them: an interstitial would hold the
    // game at every pause and level end.
    // Unless `firstRun`, the store says the first run's settings window has been seen: it would
    // cover the level's own windows.
    explicit GamePlayTest(AdMode ads = AdMode::NoFill, bool fresh = false)
        : adMode(ads), firstRun(fresh) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("parkade_level_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        MakeHost();
    }
    // A fresh game on the same seed: a run from here repeats any earlier run exactly.
    void MakeHost() {
        host.reset();
        HostConfig config;
        config.dataDir = dataDir;
        config.inMemoryPrefs = true;
        config.seed = 1;
        config.capture = true;
        config.adMode = adMode;
        host = std::make_unique<GameHost>(std::move(config));
        if (!firstRun) prefs().SetInt("ShowSettingDialogue", 1);
    }
    ~GamePlayTest() override {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    Runtime& rt() { return host->runtime(); }
    PrefStore& prefs() { return rt().prefs(); }

    // Opens "Game Play" with the given stored level and vehicle (nullopt leaves a key missing).
    void Open(std::optional<int> levelKey = 1, std::optional<int> vehicleKey = 1) {
        if (levelKey) prefs().SetInt("Level", *levelKey);
        if (vehicleKey) prefs().SetInt("Vehicle", *vehicleKey);
        host->BringAdsObject();  // as a game started on "Game Play" has it
        ASSERT_TRUE(rt().LoadSceneNow("Game Play")) << LogText();
        SceneObject* m = Find("Game Manager");
        ASSERT_NE(m, nullptr);
        manager = m->GetComponent<GameManager>();
        ASSERT_NE(manager, nullptr);
    }

    // Registers a one-object scene under `name` in place of whatever the game has: "Selection"
    // that loads (`loads`), or one whose file names an unknown component and fails to build at
    // the end of the frame that asked for it.
    void StandInScene(std::string name, bool loads) {
        SceneFileOptions options;
        const std::string text =
            loads ? R"({"objects": [{"name": "Stand-In"}]})"
                  : R"({"objects": [{"name": "Stand-In", "components": [{"type": "NoSuchPart"}]}]})";
        options.read = [text](const std::string&) { return std::optional<std::string>(text); };
        rt().scenes().Add(std::move(name), SceneFileSource({"stand_in.json"}, std::move(options)));
    }

    void Frame() { rt().RunFrame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until `seconds` of frame time have passed.
    void Run(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) Frame();
    }

    SceneObject* Find(std::string_view path) const {
        return host->runtime().activeScene()->FindPath(path);
    }
    // The first component of type T in the running scene, failing the test when there is none.
    template <class T>
    T& FindComponent() const {
        T* found = nullptr;
        host->runtime().activeScene()->ForEachObject([&found](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
        });
        EXPECT_NE(found, nullptr) << T::kTypeName;
        return *found;
    }
    SceneObject& Get(std::string_view path) const {
        SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string Label(std::string_view path) const {
        const Text* t = Get(path).GetComponent<Text>();
        return t ? t->text() : "<no Text>";
    }
    bool Active(std::string_view path) const { return Get(path).activeInHierarchy(); }

    const std::vector<std::string>& Events() const { return host->analyticsCapture()->events; }
    const std::vector<std::string>& LogLines() const { return host->logCapture()->lines; }
    bool Logged(std::string_view line) const {
        return std::find(LogLines().begin(), LogLines().end(), line) != LogLines().end();
    }
    std::string LogText() const {
        std::string all;
        for (const auto& l : host->logCapture()->lines) all += l + "\n";
        return all;
    }

    static constexpr const char* kVehicles[] = {"Vehicles/Compact", "Vehicles/SUV",
                                                "Vehicles/Pickup",  "Vehicles/Sports",
                                                "Vehicles/Bus",     "Vehicles/Forklift"};
    static constexpr const char* kLevels[] = {"Levels/Level 1", "Levels/Level 2", "Levels/Level 3"};
    static constexpr const char* kCompleteWindow = "Level Complete Window";
    static constexpr const char* kFailWindow = "Level Failed Window";
    static constexpr const char* kPauseWindow = "Pause Window";
};

}  // namespace parkade
