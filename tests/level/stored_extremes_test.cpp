// Every integer the game keeps in the preference store, at the ends of its range, through a whole
// level: start, play, complete, the results, and the way back to the menu's level selection. The sanitizer build turns any
// arithmetic that overflows on such a value into a failure here.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

constexpr const char* kIntKeys[] = {
    "Level", "Vehicle", "UnlockedLevels", "ShowSettingDialogue", "Sound",       "Quality",
    "RateUs", "RemoveAds", "Cash",         "Gold",                "Points",      "Star",
    "LevelEarning", "LevelPoints", "LevelTime",          "MusicVolume",         "EffectsVolume",
    "GraphicsLevel", "Vsync"};

using StoredExtremesTest = GamePlayTest;

// Each row stores every key at once (loading the scene costs more than playing it): each key at
// each extreme, and the two mixes of the ends, so a sum of two stored values is tried both ways.
TEST_F(StoredExtremesTest, EveryIntegerKeyAtEveryExtremePlaysLevelOne) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const std::vector<std::pair<int32_t, int32_t>> rows = {
        {kMin, kMin}, {-1, -1}, {0, 0}, {kMax, kMax}, {kMin, kMax}, {kMax, kMin}};
    for (auto [even, odd] : rows) {
        SCOPED_TRACE(std::to_string(even) + " / " + std::to_string(odd));
        for (size_t i = 0; i < std::size(kIntKeys); ++i)
            prefs().SetInt(kIntKeys[i], i % 2 == 0 ? even : odd);
        ASSERT_TRUE(rt().LoadSceneNow("Game Play")) << LogText();
        manager = Get("Game Manager").GetComponent<GameManager>();
        Frames(3);
        manager->hitDamage(1);
        manager->LevelComplete = true;
        Run(0.5);  // the window pays out and counts, the results panel reads the last level
        EXPECT_TRUE(Active(kCompleteWindow));
        manager->Next();
        EXPECT_EQ(prefs().GetString("State"), "LevelSelection");
        Frames(5);
        ASSERT_NE(rt().activeScene(), nullptr);
        EXPECT_EQ(rt().activeScene()->name(), "Selection") << LogText();
    }
}

// Damage comes from scenes and bound buttons: health stops at the ends of the range rather than
// wrapping round (a huge hit never revives the player), and the level fails once it is spent.
TEST_F(StoredExtremesTest, DamageAtTheEndsOfTheIntRangeStopsThere) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t health, hit, after;
        bool over;
    };
    const Case cases[] = {{5, kMin, kMax, false},
                          {-5, kMax, kMin, true},
                          {kMin, 1, kMin, true},
                          {kMax, kMax, 0, true},
                          {5, kMax, 5 - kMax, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " - " + std::to_string(c.hit));
        Open(1, 1);
        Frame();
        manager->health = c.health;
        manager->hitDamage(c.hit);
        EXPECT_EQ(manager->health, c.after);
        EXPECT_EQ(manager->GameOver, c.over);
        EXPECT_EQ(Label("HUD/Health Panel/Current"), std::to_string(c.after));
        manager->GameOver = true;
        Frames(5);  // the failed window and the results panel work on the extreme health
        EXPECT_TRUE(Active(kFailWindow));
    }
}

// Tuning a scene or the driver can give the car: it still drives like a car, never flung away
// and never to NaN, whether the change is applied (ApplyTuning) or only set, as the driver's
// `set` leaves it for the values each step reads.
TEST_F(StoredExtremesTest, TuningThatCannotSimulateIsKeptInRange) {
    constexpr float kHuge = 3.4e38f;
    const std::vector<std::pair<const char*, std::function<void(CarController&)>>> cases = {
        {"mass 0", [](CarController& c) { c.mass = 0; }},
        {"negative mass", [](CarController& c) { c.mass = -1500; }},
        {"huge suspension frequency", [](CarController& c) { c.suspensionFrequency = kHuge; }},
        {"huge wheels", [](CarController& c) { c.wheelRadius = kHuge; }},
        {"negative suspension", [](CarController& c) { c.suspensionDistance = -1; }},
        {"inside-out body", [](CarController& c) { c.size = {-kHuge, -1, kHuge}; }},
        {"huge engine", [](CarController& c) { c.engineTorque = kHuge; }},
        {"huge engine braking", [](CarController& c) { c.engineBraking = kHuge; }},
        {"huge grip and anti-roll",
         [](CarController& c) {
             c.tyreGrip = kHuge;
             c.antiRoll = kHuge;
         }},
        {"huge speed limit and steering",
         [](CarController& c) {
             c.maxSpeed = kHuge;
             c.maxSteerAngle = -kHuge;
             c.steerSpeed = kHuge;
         }},
    };
    for (bool applied : {true, false}) {
        for (const auto& [what, tune] : cases) {
            SCOPED_TRACE(std::string(what) + (applied ? ", applied" : ", only set"));
            Open(1, 1);
            Frame();
            CarController& car = *manager->carControllerV3;
            const Vec3 start = car.object().position();
            tune(car);
            if (applied) car.ApplyTuning();
            car.SetOverrideInput(1, 0, 1);
            Run(2);
            const Vec3 at = car.object().position();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
            EXPECT_LT((at - start).Length(), 100.0f) << "2 s of full throttle";
        }
    }
}

}  // namespace
}  // namespace parkade
