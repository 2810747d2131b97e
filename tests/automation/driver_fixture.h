#pragma once
// The game hosted in-process with the automation driver in front of it: a fresh data folder,
// the real runtime, systems and content, and the driver's answers parsed back for checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../data/temp_dir.h"
#include "app/automation/driver.h"
#include "app/game_catalog.h"
#include "app/game_host.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/input.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/scene_files/scene_file_loader.h"
#include "engine/ui/text.h"

namespace parkade::test {

using Json = nlohmann::ordered_json;

enum class ProbeMode : uint8_t { Idle, Busy };
inline std::vector<EnumName> EnumNames(ProbeMode) { return {{"Idle", 0}, {"Busy", 1}}; }

struct ProbeStats {
    static constexpr std::string_view kTypeName = "ProbeStats";
    int32_t laps = 0;
    float best = 0;
    static void Reflect(TypeBuilder<ProbeStats>& t) {
        t.field("laps", &ProbeStats::laps);
        t.field("best", &ProbeStats::best);
    }
};

// A component with a field of every kind, operations with arguments, and a record of what the
// keyboard did on which frame.
class DriverProbe : public Component {
public:
    static constexpr std::string_view kTypeName = "DriverProbe";
    int32_t count = 0;
    float speed = 1.5f;
    std::string label = "probe";
    bool flag = false;
    Vec3 offset{};
    Color tint = Color::White();
    Quat turn{};
    ProbeMode mode = ProbeMode::Idle;
    Ref<SceneObject> target;
    Ref<Text> caption;
    std::vector<int32_t> numbers;
    ProbeStats stats;
    SpriteName icon;

    // Frames on which Return went down and up.
    std::vector<uint64_t> returnDown, returnUp;

    void Count() { ++count; }
    void Add(int32_t n) { count += n; }
    void Configure(std::string l, float s, bool f) { label = std::move(l), speed = s, flag = f; }
    void Aim(Ref<SceneObject> o) { target = o; }
    // Asks for a scene and then goes on using itself, as a script's button handler may.
    void Reload(std::string scene) {
        runtime().LoadScene(scene);
        ++count;
    }

    void Frame() override {
        const Input& in = runtime().input();
        if (in.GetKeyDown(Key::Return)) returnDown.push_back(runtime().time().frameCount);
        if (in.GetKeyUp(Key::Return)) returnUp.push_back(runtime().time().frameCount);
    }

    static void Reflect(TypeBuilder<DriverProbe>& t) {
        t.field("count", &DriverProbe::count);
        t.field("speed", &DriverProbe::speed);
        t.field("label", &DriverProbe::label);
        t.field("flag", &DriverProbe::flag);
        t.field("offset", &DriverProbe::offset);
        t.field("tint", &DriverProbe::tint);
        t.field("turn", &DriverProbe::turn);
        t.field("mode", &DriverProbe::mode);
        t.field("target", &DriverProbe::target);
        t.field("caption", &DriverProbe::caption);
        t.field("numbers", &DriverProbe::numbers);
        t.field("stats", &DriverProbe::stats);
        t.field("icon", &DriverProbe::icon);
        t.method("Count", &DriverProbe::Count);
        t.method("Add", &DriverProbe::Add);
        t.method("Configure", &DriverProbe::Configure);
        t.method("Aim", &DriverProbe::Aim);
        t.method("Reload", &DriverProbe::Reload);
    }
};

// A derived class: commands naming DriverProbe find it too.
class FastProbe : public DriverProbe {
public:
    static constexpr std::string_view kTypeName = "FastProbe";
};

// Hosts the game with the driver's test scenes ("Driver Test", "Driver Second", from
// tests/automation/fixtures) added to the shipped ones.
class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override { Start("Driver Test"); }

    // A host on a fresh data folder with `scene` loaded, and a driver in front of it.
    void Start(const std::string& scene, DriverConfig config = {}) {
        MakeHost();
        TypeRegistry::Global().Add<DriverProbe>();
        TypeRegistry::Global().Add<FastProbe>();
        catalog = std::make_unique<GameCatalog>(rt().System<SceneGraphics>()->materials(), host->assets());
        SceneFileOptions options;
        options.contentRoot = PARKADE_SOURCE_DIR "/tests/automation/fixtures";
        options.catalog = catalog.get();
        rt().scenes().Add("Driver Test", SceneFileSource({"driver_test.json"}, options));
        rt().scenes().Add("Driver Second", SceneFileSource({"driver_second.json"}, options));
        ASSERT_TRUE(rt().LoadSceneNow(scene)) << LastLog();
        driver = std::make_unique<Driver>(*host, config);
    }

    // As `parkade --headless --level N --script -` starts: the shipped scenes only. Unless
    // `firstRun`, the store says the first run's settings window has been seen.
    void StartLevel(int level, bool firstRun = false) {
        MakeHost();
        if (!firstRun) rt().prefs().SetInt("ShowSettingDialogue", 1);
        Options o;
        o.level = level;
        const std::string first = host->FirstScene(o);
        ASSERT_TRUE(rt().LoadSceneNow(first)) << LastLog();
        driver = std::make_unique<Driver>(*host);
    }

    // The ad networks have nothing unless a test asks for them.
    AdMode adMode = AdMode::NoFill;

    void MakeHost() {
        driver.reset();
        host.reset();
        catalog.reset();
        HostConfig hc;
        hc.dataDir = data.path();
        hc.capture = true;
        hc.adMode = adMode;
        host = std::make_unique<GameHost>(std::move(hc));
    }

    Runtime& rt() { return host->runtime(); }
    std::string LastLog() {
        auto& lines = host->logCapture()->lines;
        return lines.empty() ? std::string() : lines.back();
    }

    // One line in, its reply parsed.
    Json Send(const std::string& line) {
        std::string reply = driver->Handle(line);
        Json j = Json::parse(reply, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << reply;
        return j;
    }
    // A command that must succeed, and its reply.
    Json Ok(const std::string& line) {
        Json j = Send(line);
        EXPECT_EQ(j.value("ok", false), true) << line << "\n  -> " << j.dump();
        return j;
    }
    // A command that must fail, and its error.
    std::string Fails(const std::string& line) {
        Json j = Send(line);
        EXPECT_EQ(j.value("ok", true), false) << line << "\n  -> " << j.dump();
        return j.value("error", std::string());
    }

    DriverProbe& probe() {
        return *rt().activeScene()->FindPath("Probe")->GetComponent<DriverProbe>();
    }

    TempDir data;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<GameCatalog> catalog;
    std::unique_ptr<Driver> driver;
};

}  // namespace parkade::test
