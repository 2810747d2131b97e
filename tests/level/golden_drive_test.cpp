// A golden run: level 1 of the real "Game Play", driven by a fixed script of inputs on a fixed
// seed and frame clock, ends in a pose and a result whose hash is written below. Every build
// (optimised or not, with sanitizers or not) must reach the same value bit for bit; a change that
// alters the simulation changes the value, and its commit must update it on purpose (print the
// new one with PARKADE_PRINT_GOLDEN=1).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/state/pref_keys.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

// One leg of the script: the inputs held from `until` seconds of frame time on the previous leg.
struct Leg {
    double until;
    float gas, brake, steer;
};
// Waits out the start, weaves right and back, runs straight at the bay, coasts, and brakes in it.
constexpr Leg kScript[] = {
    {1.0, 0, 0, 0},     {2.0, 1, 0, 0.3f}, {2.55, 1, 0, -0.3f}, {4.0, 1, 0, 0},
    {7.5, 0, 0, 0},     {14.0, 0, 1, 0},
};
constexpr uint64_t kGoldenHash = 0x74ba82a115b42844;

// FNV-1a over the exact bits of each value: no rounding, so any difference shows.
class Hash {
public:
    void Add(uint64_t bits) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Add(std::string_view s) {
        for (char c : s) Byte(static_cast<uint8_t>(c));
    }
    void Add(float v) { Add(uint64_t{std::bit_cast<uint32_t>(v)}); }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
    void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t value() const { return h_; }

private:
    void Byte(uint8_t b) {
        h_ ^= b;
        h_ *= 0x100000001b3ull;
    }
    uint64_t h_ = 0xcbf29ce484222325ull;
};

struct GoldenDrive : GamePlayTest {};

TEST_F(GoldenDrive, AScriptedDriveThroughLevelOneEndsOnTheGoldenHash) {
    Open(1, 1);
    CarController& car = *manager->vehicle->GetComponent<CarController>();
    size_t leg = 0;
    for (int frame = 0; frame < static_cast<int>(kScript[std::size(kScript) - 1].until * 60);
         ++frame) {
        while (frame * kFrame >= kScript[leg].until) ++leg;
        car.SetOverrideInput(kScript[leg].gas, kScript[leg].brake, kScript[leg].steer);
        Frame();
    }

    const SceneObject& v = *manager->vehicle;
    const Quat q = v.rotation();
    Hash h;
    h.Add(v.position());
    h.Add(q.x);
    h.Add(q.y);
    h.Add(q.z);
    h.Add(q.w);
    h.Add(car.speed());
    h.Add(rt().time().time);
    for (int64_t n : {int64_t{manager->LevelComplete}, int64_t{manager->GameOver},
                      int64_t{manager->health}, int64_t{prefs().GetInt(pref_keys::kLevelEarning)},
                      int64_t{prefs().GetInt(pref_keys::kLevelPoints)},
                      int64_t{prefs().GetInt(pref_keys::kCash)}})
        h.Add(n);
    h.Add(manager->totalTime);
    h.Add(prefs().GetString(pref_keys::kLevelStatus));

    char state[512];
    std::snprintf(state, sizeof state,
                  "at (%.9g, %.9g, %.9g), rotation (%.9g, %.9g, %.9g, %.9g), %.9g km/h, "
                  "game time %.17g; complete %d, over %d, health %d, %.9g s left, earning %d, "
                  "points %d, cash %d, status \"%s\"",
                  v.position().x, v.position().y, v.position().z, q.x, q.y, q.z, q.w,
                  car.speed(), rt().time().time, manager->LevelComplete, manager->GameOver,
                  manager->health, manager->totalTime, prefs().GetInt(pref_keys::kLevelEarning),
                  prefs().GetInt(pref_keys::kLevelPoints), prefs().GetInt(pref_keys::kCash),
                  prefs().GetString(pref_keys::kLevelStatus).c_str());
    if (std::getenv("PARKADE_PRINT_GOLDEN"))
        std::printf("golden hash 0x%016llx: %s\n", static_cast<unsigned long long>(h.value()),
                    state);
    // The run must also be the one meant: the script parks the car and wins the level.
    EXPECT_TRUE(manager->LevelComplete) << state;
    EXPECT_FALSE(manager->GameOver) << state;
    EXPECT_EQ(prefs().GetString(pref_keys::kLevelStatus), "LevelClear") << state;
    EXPECT_EQ(h.value(), kGoldenHash) << std::hex << "hash 0x" << h.value() << ": " << state;
}

}  // namespace
}  // namespace parkade
