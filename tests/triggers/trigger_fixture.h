#pragma once
// A headless game runtime for the course triggers: in-memory preferences, the null sound backend
// with the game's generated clips, captured log and analytics, and the real physics world.
// Scenes are built in code (one trigger at a time) or loaded from the course fixture file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "tests/art/game_art_library.h"
#include "engine/audio_backend/null_audio.h"
#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/data/memory_pref_store.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/sound/audio_source.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/text.h"
#include "game/level/game_level.h"
#include "game/level/game_manager.h"
#include "game/state/game_economy.h"

namespace parkade::test {

// Drives its body at a fixed velocity (game time), as a car's engine would.
class Driver : public Component {
public:
    static constexpr std::string_view kTypeName = "Driver";
    Vec3 velocity{0, 0, 10};
    void FixedStep() override {
        if (RigidBody* body = GetComponent<RigidBody>()) body->SetVelocity(velocity);
    }
};

struct TriggerFixture : ::testing::Test {
    static constexpr double kFrame = 0.02;  // one fixed step per frame at time scale 1

    GameArtLibrary assets;
    Runtime rt;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    GameManager* manager = nullptr;
    GameEconomy* economy = nullptr;
    Text* points = nullptr;
    SceneObject* pauseWindow = nullptr;

    TriggerFixture() {
        rt.SetPrefs(MakeMemoryPrefStore());
        rt.AddSystem<SoundSystem>(rt, std::make_unique<NullAudio>(),
                                  [this](std::string_view n) { return assets.Sound(n); });
        rt.log().AddSink(log);
        rt.analytics().AddSink(events);
    }

    // Opens a scene holding the level controller (one level of 300 s), the economy with its
    // points label, a listener, and whatever `build` adds.
    Scene& Load(std::function<void(Scene&)> build) {
        const std::string name = "Course " + std::to_string(++scenes_);
        rt.scenes().Add(name, BuiltScene([this, build = std::move(build)](Scene& s) {
            s.CreateObject("Listener").AddComponent<AudioListener>();
            points = &s.CreateObject("Points").AddComponent<Text>();
            economy = &s.CreateObject("Economy").AddComponent<GameEconomy>();
            economy->TempPointsText = points;
            pauseWindow = &s.CreateObject("Pause Window");
            pauseWindow->SetActive(false);
            SceneObject& level = s.CreateObject("Level 1");
            level.SetActive(false);
            level.AddComponent<GameLevel>().levelTotalTime = 300;
            manager = &s.CreateObject("Level Controller").AddComponent<GameManager>();
            manager->Levels = {Ref<SceneObject>(level)};
            manager->gameEconomy = economy;
            manager->PauseDialogue = pauseWindow;
            build(s);
        }));
        EXPECT_TRUE(rt.LoadSceneNow(name));
        return *rt.activeScene();
    }

    // A body with one box collider per tag, side by side across x, driven along +z.
    static SceneObject& Car(Scene& s, Vec3 at, const std::vector<std::string>& tags) {
        SceneObject& car = s.CreateObject("Car");
        car.SetPosition(at);
        auto& body = car.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetSleepingAllowed(false);
        car.AddComponent<Driver>();
        for (size_t i = 0; i < tags.size(); ++i) {
            SceneObject& part = car.AddChild("Part " + std::to_string(i + 1));
            part.SetTag(tags[i]);
            part.SetLocalPosition({0.6f * (static_cast<float>(i) - 0.5f * static_cast<float>(tags.size() - 1)), 0, 0});
            part.AddComponent<BoxCollider>().SetSize({0.5f, 1, 1});
        }
        return car;
    }
    static SceneObject& Volume(Scene& s, std::string name, Vec3 at, Vec3 size = {4, 4, 2}) {
        SceneObject& o = s.CreateObject(std::move(name));
        o.SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        return o;
    }
    // An arm child and the two barrier clips (up to 85 degrees about z in 1 s, and back).
    static AnimationPlayer& BarrierAnimation(SceneObject& o) {
        o.AddChild("Arm");
        auto& player = o.AddComponent<AnimationPlayer>();
        auto clip = [](std::string name, float from, float to) {
            AnimationClip c;
            c.name = std::move(name);
            c.tracks.push_back({"Arm", AnimatedProperty::Rotation, {{0, {0, 0, from}}, {1, {0, 0, to}}}});
            return c;
        };
        player.clips = {clip("Barrier Open", 0, 85), clip("Barrier Close", 85, 0)};
        return player;
    }

    void Frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
    // Runs frames until `seconds` of real time have passed.
    void Run(double seconds, double frame = kFrame) {
        for (double t = 0; t + 1e-9 < seconds; t += frame) rt.RunFrame(frame);
    }
    bool Sent(std::string_view event) const {
        return std::find(events->events.begin(), events->events.end(), event) != events->events.end();
    }
    uint64_t PhysicsSteps() { return PhysicsWorld::Of(*rt.activeScene()).stepCount(); }

private:
    int scenes_ = 0;
};

// Degrees the arm is lifted about z.
inline float ArmLift(const SceneObject& arm) {
    const Vec3 tip = arm.localRotation() * Vec3{1, 0, 0};
    return std::atan2(tip.y, tip.x) * 180.0f / 3.14159265f;
}

}  // namespace parkade::test
