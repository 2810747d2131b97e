// What the other scripts rely on in the shipped "Game Play" scene: every vehicle and level in
// order and switched off, the parts each vehicle carries, and every level's record and bay.
#include <map>
#include <set>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/sound/audio_source.h"
#include "game/level/barrier.h"
#include "game/level/car.h"
#include "game/level/destroy_object.h"
#include "game/level/finish_line.h"
#include "game/level/game_level.h"
#include "game/level/game_over_triger.h"
#include "game/level/hide_object.h"
#include "game/level/parking.h"
#include "game/level/power_ups.h"
#include "game/level/show_motion.h"
#include "game/level/time_manager.h"
#include "game/level/vehicle.h"
#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "game/ui/dialogue.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using SceneLayoutTest = GamePlayTest;

// Colliders of the vehicle (below its body) with this tag; `solid` counts non-triggers only.
int TaggedColliders(const SceneObject& vehicle, std::string_view tag) {
    // Both the tag and the trigger flag are tested on each collider, so a tag carried only by
    // trigger volumes gives 0 here and fails the at-least-one checks below. Two solid colliders on
    // one tagged object count as 2.
    int n = 0;
    for (const Collider* c : vehicle.GetComponentsInChildren<Collider>(true))
        if (c->object().tag() == tag && !c->isTrigger()) ++n;
    return n;
}

// One scene load serves all the vehicles: the loop walks the children of "Vehicles" whichever one
// was chosen. A failed EXPECT lets the walk go on, while a failed ASSERT ends the whole test, so
// the vehicles after that one go unchecked.
TEST_F(SceneLayoutTest, EveryVehicleCarriesWhatTheLevelScriptsNeed) {
    Open(1, 1);
    const Scene& scene = *rt().activeScene();
    const SceneObject& parent = *scene.FindRoot("Vehicles");
    // Has to hold before the loop, which indexes the manager's list by child number; a shorter
    // list would be read past its end.
    ASSERT_EQ(manager->Vehicles.size(), parent.childCount());
    // A floor, not an exact count, so vehicles can be added at the end. Other level tests open the
    // bus as number 5 and the forklift as number 6, so those places must exist.
    ASSERT_GE(parent.childCount(), 6u);
    for (size_t i = 0; i < parent.childCount(); ++i) {
        const SceneObject& v = *parent.child(i);
        SCOPED_TRACE(v.name());
        EXPECT_EQ(manager->Vehicles[i].get(), &v);  // vehicle number i + 1
        EXPECT_NE(v.GetComponent<CarController>(), nullptr);
        EXPECT_NE(v.GetComponent<RigidBody>(), nullptr);
        // ASSERT rather than EXPECT because the next line dereferences the component.
        ASSERT_NE(v.GetComponent<Car>(), nullptr);
        EXPECT_EQ(v.GetComponent<Car>()->gameManager.get(), manager);
        ASSERT_NE(v.GetComponent<Vehicle>(), nullptr);
        EXPECT_EQ(v.GetComponent<Vehicle>()->gameManager.get(), manager);
        // Fail zones are trigger volumes tagged "GameOver"; the vehicle's own script reacts.
        ASSERT_NE(v.GetComponent<GameOverTriger>(), nullptr);
        EXPECT_EQ(v.GetComponent<GameOverTriger>()->gameManager.get(), manager);
        EXPECT_GE(TaggedColliders(v, "Car"), 1);
        EXPECT_GE(TaggedColliders(v, "Body Collider"), 1);
        // Exactly one, unlike the two tags above: a second solid "Player" collider fails just as a
        // missing one does.
        EXPECT_EQ(TaggedColliders(v, "Player"), 1);
        // A finish line switches off the sensor's parent: only a holder, not the vehicle.
        for (const Collider* c : v.GetComponentsInChildren<Collider>(true))
            if (c->object().tag() == "Player") {
                // A sensor placed directly under the vehicle would make the vehicle its own
                // holder. The holder must also have no components and no other child, so that
                // nothing else goes dark with it.
                const SceneObject* holder = c->object().parent();
                EXPECT_NE(holder, &v);
                EXPECT_EQ(holder->componentCount(), 0u);
                EXPECT_EQ(holder->childCount(), 1u);
            }
        const SceneObject* audio = v.FindChild("All Audio Sources");
        ASSERT_NE(audio, nullptr);
        const auto sources = audio->GetComponentsInChildren<AudioSource>(true);
        // Calling front() on an empty vector is undefined, so an empty list must stop the test
        // here.
        ASSERT_FALSE(sources.empty());
        // Only the first source found has to loop, which makes the order of the audio sources part
        // of the layout.
        EXPECT_TRUE(sources.front()->loop);
    }
}

// Each level is checked in turn for its name and list slot, its record, its hurdles and then its
// goal. The goal comes last because the finish-line case leaves the loop body early.
TEST_F(SceneLayoutTest, EveryLevelHasARecordHurdlesAndAGoalWiredToTheHudOrTheController) {
    Open(1, 1);
    const SceneObject& parent = *rt().activeScene()->FindRoot("Levels");
    ASSERT_EQ(manager->Levels.size(), parent.childCount());
    ASSERT_GE(parent.childCount(), 3u);
    for (size_t i = 0; i < parent.childCount(); ++i) {
        const SceneObject& level = *parent.child(i);
        SCOPED_TRACE(level.name());
        // The name counts from 1, so index 0 is "Level 1". Other tests reach objects by paths such
        // as "Levels/Level 1/Hurdles/Cone", which break if a level is renamed.
        EXPECT_EQ(level.name(), "Level " + std::to_string(i + 1));
        EXPECT_EQ(manager->Levels[i].get(), &level);
        const GameLevel* record = level.GetComponent<GameLevel>();
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->StartPoint);
        // The start point must be a direct child of its own level; a record copied from another
        // level and still pointing at that level's start fails here.
        EXPECT_EQ(record->StartPoint->parent(), &level);
        EXPECT_GT(record->levelTotalTime, 0);
        EXPECT_GT(record->playerHealth, 0);
        // Hurdles: tagged, solid.
        int hurdles = 0;
        for (const Collider* c : level.GetComponentsInChildren<Collider>(true))
            if (c->object().tag() == "Hurdle") {
                // Counted before the trigger check, so a hurdle wrongly made a trigger is reported
                // as that and not also as one too few.
                ++hurdles;
                EXPECT_FALSE(c->isTrigger());
            }
        EXPECT_GE(hurdles, 5);
        // The goal: one bay wired to the HUD's bar, or one finish line wired to the controller.
        const auto bays = level.GetComponentsInChildren<Parking>(true);
        const auto finishes = level.GetComponentsInChildren<FinishLine>(true);
        // The sum admits 1 + 0 or 0 + 1 and rejects no goal, two goals or one of both kinds. It
        // also guarantees that bays[0] exists once the finish-line case has been ruled out.
        ASSERT_EQ(bays.size() + finishes.size(), 1u);
        if (!finishes.empty()) {
            EXPECT_EQ(finishes[0]->gameManager.get(), manager);
            ASSERT_NE(finishes[0]->GetComponent<Collider>(), nullptr);
            EXPECT_TRUE(finishes[0]->GetComponent<Collider>()->isTrigger());
            // With a finish line present the bay list is empty, so going on to bays[0] would read
            // past its end.
            continue;
        }
        EXPECT_TRUE(bays[0]->parkingPoint);
        EXPECT_EQ(bays[0]->progressBar.get(), &Get("HUD/Progress Bar"));
        ASSERT_NE(bays[0]->GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(bays[0]->GetComponent<Collider>()->isTrigger());
    }
}

// Each kind of course trigger is in at least two levels (finish lines in three), wired to what it
// acts on; a slow-motion zone drives the one TimeManager of its own level.
TEST_F(SceneLayoutTest, EveryKindOfCourseTriggerIsInTwoLevelsAndWired) {
    Open(1, 1);
    // Counts levels, not objects: each level first gathers its kinds in a set, then adds one per
    // kind. A level with ten coins therefore adds 1 to "coin".
    std::map<std::string, int> levelsWith;
    for (const Ref<SceneObject>& ref : manager->Levels) {
        const SceneObject& level = *ref;
        SCOPED_TRACE(level.name());
        std::set<std::string> kinds;
        if (!level.GetComponentsInChildren<FinishLine>(true).empty()) kinds.insert("finish line");
        for (const Collider* c : level.GetComponentsInChildren<Collider>(true))
            if (c->isTrigger() && c->object().tag() == "GameOver") kinds.insert("fail zone");
        if (!level.GetComponentsInChildren<Barrier>(true).empty()) kinds.insert("barrier");
        for (const PowerUps* p : level.GetComponentsInChildren<PowerUps>(true)) {
            const bool coin = p->bonus == PowerUps::PowerUp::coin;
            // Any bonus other than a coin falls under the one shared kind, so a level holding two
            // different ones still counts once for it. Only coins are required to have an economy
            // reference.
            kinds.insert(coin ? "coin" : "fuel, boost or repair");
            if (coin) {
                EXPECT_TRUE(p->gameEconomy) << p->object().name();
            }
        }
        if (!level.GetComponentsInChildren<HideObject>(true).empty()) kinds.insert("hider");
        if (!level.GetComponentsInChildren<DestroyObject>(true).empty()) kinds.insert("destroyer");
        // Gathered once per level, but its size is asserted only inside the zone loop, so a level
        // without slow-motion zones is not held to having a clock. Several zones in one level must
        // all share the same one.
        const auto clocks = level.GetComponentsInChildren<TimeManager>(true);
        for (const ShowMotion* zone : level.GetComponentsInChildren<ShowMotion>(true)) {
            kinds.insert("slow motion");
            ASSERT_EQ(clocks.size(), 1u);
            EXPECT_EQ(zone->timeManager.get(), clocks[0]);
        }
        for (const std::string& k : kinds) ++levelsWith[k];
    }
    // These strings must match the ones inserted above letter for letter. Indexing the map with a
    // kind that was not counted creates a 0, so an absent or misspelt kind fails as 0 >= 2 and is
    // named in the message.
    for (const char* kind : {"fail zone", "barrier", "coin", "fuel, boost or repair", "hider",
                             "destroyer", "slow motion"})
        EXPECT_GE(levelsWith[kind], 2) << kind;
    EXPECT_GE(levelsWith["finish line"], 3);
}

// The manager's references are compared by address with the windows found by name, so a reference
// to another window fails even if it looks the same.
TEST_F(SceneLayoutTest, ResultWindowsCarryTheirDialogueAndScript) {
    Open(1, 1);
    EXPECT_EQ(manager->LevelCompleteDialogue.get(), &Get(kCompleteWindow));
    EXPECT_EQ(manager->LevelFailDialogue.get(), &Get(kFailWindow));
    EXPECT_EQ(manager->PauseDialogue.get(), &Get(kPauseWindow));
    // Checked straight after opening, before this test runs a frame. "Loading" is required only to
    // exist and be off.
    for (const char* w : {kCompleteWindow, kFailWindow, kPauseWindow, "Loading"})
        EXPECT_FALSE(Get(w).activeSelf()) << w;
    EXPECT_NE(Get(kCompleteWindow).GetComponent<Dialogue>(), nullptr);
    EXPECT_NE(Get(kCompleteWindow).GetComponent<LevelComplete>(), nullptr);
    EXPECT_NE(Get(kFailWindow).GetComponent<Dialogue>(), nullptr);
    EXPECT_NE(Get(kFailWindow).GetComponent<LevelFail>(), nullptr);
}

}  // namespace
}  // namespace parkade
