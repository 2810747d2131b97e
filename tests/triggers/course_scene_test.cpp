// The course fixture, loaded through the scene loader from the game's prefabs, driven end to end
// through the physics world: every trigger kind is scene-settable and works where a level puts it.
#include "app/game_catalog.h"
#include "app/game_host.h"
#include "engine/data/atomic_file.h"
#include "engine/graphics/material_library.h"
#include "engine/scene_files/scene_file_loader.h"
#include "game/level/power_ups.h"
#include "game/level/show_motion.h"
#include "game/level/time_manager.h"
#include "tests/triggers/trigger_fixture.h"

namespace parkade::test {
namespace {

// The build supplies the root of the source tree, so the files are found whatever folder the test
// is started from.
const std::filesystem::path kSource = PARKADE_SOURCE_DIR;

// `catalog` is built on `materials` and declared after it, so it is also destroyed first.
struct CourseScene : TriggerFixture {
    MaterialLibrary materials;
    std::unique_ptr<GameCatalog> catalog;
    SceneObject* car = nullptr;

    // Loading is done here and not in a constructor because ASSERT_TRUE may return early, which a
    // constructor does not allow.
    void SetUp() override {
        RegisterAllComponents();  // the game's own list, as the app registers it
        std::string error;
        EXPECT_TRUE(materials.LoadJson(*ReadWholeFile(kSource / "content/materials.json"), error)) << error;
        catalog = std::make_unique<GameCatalog>(materials, assets);

        SceneFileOptions options;
        options.contentRoot = kSource / "content";
        options.catalog = catalog.get();
        // The fixture file comes from the tests' folder, the prefabs from the game's content.
        options.read = [](const std::string& path) {
            // The tests' folder is asked first, so a file there would hide one of the same path in
            // the content. A path found in neither place comes back empty.
            if (auto text = ReadWholeFile(kSource / "tests/fixtures/triggers" / path)) return text;
            return ReadWholeFile(kSource / "content" / path);
        };
        rt.scenes().Add("Course", SceneFileSource({"course.json"}, options));
        // On failure the last captured log line is printed, which is most likely to say why the
        // load failed.
        ASSERT_TRUE(rt.LoadSceneNow("Course")) << (log->lines.empty() ? "" : log->lines.back());
        Scene& s = *rt.activeScene();
        // These pointers belong to the base fixture. Here they are taken from the loaded file by
        // name, so renaming a root in course.json breaks this set-up.
        manager = s.FindRoot("Level Controller")->GetComponent<GameManager>();
        economy = s.FindRoot("Economy")->GetComponent<GameEconomy>();
        points = s.FindRoot("Points")->GetComponent<Text>();
        pauseWindow = s.FindRoot("Pause Window");
        car = s.FindRoot("Car");
        // Moves the car at a set velocity in place of a player; the water test changes that
        // velocity.
        car->AddComponent<Driver>();
    }
    // Null when there is no such object, which is how the course test sees that the crates are
    // gone. Elsewhere the result is used directly, so the path must exist.
    SceneObject* Find(std::string_view path) { return rt.activeScene()->FindPath(path); }
};

TEST_F(CourseScene, PrefabsCarryTheirScriptsAndReferences) {
    ASSERT_TRUE(car->activeSelf());  // switched on and placed by the level controller
    auto* fuel = Find("Level 1/Fuel")->GetComponent<PowerUps>();
    EXPECT_EQ(fuel->bonus, PowerUps::PowerUp::fuel);
    auto* coin = Find("Level 1/Coin/Coin")->GetComponent<PowerUps>();
    // Compares addresses: the reference must lead to the very sound object beside this coin, not
    // merely to some sound source.
    EXPECT_EQ(coin->CoinSound.get(), Find("Level 1/Coin/Coin Sound")->GetComponent<AudioSource>());
    EXPECT_EQ(coin->gameEconomy.get(), economy);
    // This reference leads out of the level to the controller, so it shows that links between
    // separate objects in the scene are resolved too.
    EXPECT_EQ(Find("Level 1/Slow Motion")->GetComponent<ShowMotion>()->timeManager.get(),
              Find("Level Controller")->GetComponent<TimeManager>());
    auto* barrier = Find("Level 1/Barrier")->GetComponent<AnimationPlayer>();
    EXPECT_TRUE(barrier->Has("Barrier Open"));
    EXPECT_TRUE(barrier->Has("Barrier Close"));
    EXPECT_EQ(Find("Level 1/Water")->tag(), "GameOver");
}

TEST_F(CourseScene, DrivingTheCourseMeetsEveryTriggerInTurnAndFinishes) {
    SceneObject* arm = Find("Level 1/Barrier/Arm");
    AudioSource* coinSound = Find("Level 1/Coin/Coin Sound")->GetComponent<AudioSource>();
    // The sound, the raised arm and the slowed time are passing states that may be over by the
    // finish, so the loop collects them frame by frame.
    bool coinHeard = false;
    float highestArm = 0, lowestScale = 1;
    // At most 1200 frames, 20 seconds at full speed. A car that gets stuck then fails the check
    // after the loop instead of hanging the test.
    for (int i = 0; i < 60 * 20 && !manager->LevelComplete; ++i) {
        rt.RunFrame(1.0 / 60);
        coinHeard = coinHeard || coinSound->isPlaying();
        highestArm = std::max(highestArm, ArmLift(*arm));
        lowestScale = std::min(lowestScale, rt.time().timeScale);
        const float z = car->position().z;
        // Only frames with the car in this stretch are checked. The coin must have counted already
        // while the fuel is still there, which proves that the triggers fire by place and not all
        // at once.
        if (z > 11.5f && z < 12.5f) {  // past the coin, short of the fuel can
            EXPECT_EQ(economy->TempPoints, 1);
            EXPECT_TRUE(Find("Level 1/Fuel")->activeSelf());
        }
        if (z > 36 && z < 37) {
            EXPECT_GT(ArmLift(*arm), 30);  // under the arm: it is up
        }
    }
    ASSERT_TRUE(manager->LevelComplete);
    Frames(1);
    EXPECT_TRUE(Sent("Level 1 Complete"));
    EXPECT_FALSE(manager->GameOver);
    EXPECT_FALSE(car->activeSelf());  // the "Player" collider's parent
    EXPECT_EQ(economy->TempPoints, 1);
    EXPECT_EQ(points->text(), "1");
    EXPECT_TRUE(coinHeard);
    EXPECT_FALSE(Find("Level 1/Coin/Coin")->activeSelf());
    // Only the coin itself is switched off. Its sound sits on a separate object that stays on,
    // since an AudioSource falls silent when its object is switched off.
    EXPECT_TRUE(Find("Level 1/Coin/Coin Sound")->activeSelf());
    EXPECT_FALSE(Find("Level 1/Fuel")->activeSelf());
    EXPECT_FALSE(Find("Level 1/Fence")->activeSelf());
    // The crates are removed from the scene altogether, unlike the fence above, which can still be
    // found but is off.
    EXPECT_EQ(Find("Level 1/Crates"), nullptr);
    EXPECT_TRUE(Find("Level 1/Check Point")->activeSelf());
    EXPECT_NEAR(highestArm, 85, 0.5f);
    EXPECT_NEAR(ArmLift(*arm), 0, 0.01f);  // closed again behind the car
    EXPECT_LT(lowestScale, 0.06f);
    EXPECT_FLOAT_EQ(rt.time().fixedDeltaTime, 0.001f);
}

TEST_F(CourseScene, LeavingTheRoadIntoTheWaterFailsTheLevel) {
    // Placed beside the course and sent sideways. At 10 units a second for 1.5 seconds it covers
    // up to 15 units, from x = 15 towards 30, so the water has to lie on that line.
    car->SetPosition({15, 0, 20});
    car->GetComponent<Driver>()->velocity = {10, 0, 0};
    Run(1.5);
    EXPECT_TRUE(manager->GameOver);
    EXPECT_TRUE(Sent("Level 1 Failed"));
    // Failing must not count as finishing as well.
    EXPECT_FALSE(manager->LevelComplete);
}

}  // namespace
}  // namespace parkade::test
