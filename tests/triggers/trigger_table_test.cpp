// Every course trigger against the right tag, a wrong tag and the right tag in the wrong case:
// a body carrying one collider with the tag is driven into the trigger through the physics world.
#include "engine/core/scene_object.h"
#include "game/level/barrier.h"
#include "game/level/check_point.h"
#include "game/level/destroy_object.h"
#include "game/level/finish_line.h"
#include "game/level/game_over_triger.h"
#include "game/level/hide_object.h"
#include "game/level/power_ups.h"
#include "game/level/show_motion.h"
#include "game/level/time_manager.h"
#include "tests/triggers/trigger_fixture.h"

namespace parkade::test {
namespace {

enum class Script { FinishLine, GameOverTriger, Barrier, PowerUps, HideObject, DestroyObject,
                    ShowMotion, CheckPoint };

struct Case {
    Script script;
    const char* tag;  // of the collider that meets the trigger
    bool reacts;
};

const Case kCases[] = {
    {Script::FinishLine, "Player", true},
    {Script::FinishLine, "Car", false},
    {Script::FinishLine, "player", false},
    {Script::GameOverTriger, "GameOver", true},
    {Script::GameOverTriger, "Player", false},
    {Script::GameOverTriger, "Gameover", false},
    {Script::Barrier, "Body Collider", true},
    {Script::Barrier, "Car", false},
    {Script::Barrier, "Body collider", false},
    {Script::PowerUps, "Player", true},  // tagName "Player"
    {Script::PowerUps, "Car", false},
    {Script::PowerUps, "PLAYER", false},
    {Script::HideObject, "Car", true},  // tagName "Car"
    {Script::HideObject, "Player", false},
    {Script::HideObject, "car", false},
    {Script::DestroyObject, "Car", true},  // tagName "Car"
    {Script::DestroyObject, "Player", false},
    {Script::DestroyObject, "Car ", false},
    {Script::ShowMotion, "Car", true},
    {Script::ShowMotion, "Player", false},
    {Script::ShowMotion, "CAR", false},
    {Script::CheckPoint, "Player", false},
    {Script::CheckPoint, "Car", false},
};

const char* Name(Script s) {
    constexpr const char* kNames[] = {"FinishLine", "GameOverTriger", "Barrier", "PowerUps",
                                      "HideObject", "DestroyObject", "ShowMotion", "CheckPoint"};
    return kNames[static_cast<int>(s)];
}

struct TriggerTable : TriggerFixture {
    SceneObject* car = nullptr;
    SceneObject* zone = nullptr;
    SceneObject* arm = nullptr;

    // The trigger volume sits at z = 0; the car starts 3 m before it. A fail zone is the one
    // trigger that carries the tag: its script rides on the car.
    void Build(const Case& c) {
        arm = nullptr;
        Load([&](Scene& s) {
            const bool carCarriesScript = c.script == Script::GameOverTriger;
            car = &Car(s, {0, 0, -3}, {carCarriesScript ? "Untagged" : c.tag});
            zone = &Volume(s, "Zone", {0, 0, 0});
            if (carCarriesScript) zone->SetTag(c.tag);
            switch (c.script) {
                case Script::FinishLine: zone->AddComponent<FinishLine>().gameManager = manager; break;
                case Script::GameOverTriger:
                    car->AddComponent<GameOverTriger>().gameManager = manager;
                    break;
                case Script::Barrier:
                    BarrierAnimation(*zone);
                    zone->AddComponent<Barrier>();
                    arm = zone->FindChild("Arm");
                    break;
                case Script::PowerUps: {
                    auto& p = zone->AddComponent<PowerUps>();
                    p.tagName = "Player";
                    p.gameEconomy = economy;
                    break;
                }
                case Script::HideObject: zone->AddComponent<HideObject>().tagName = "Car"; break;
                case Script::DestroyObject: zone->AddComponent<DestroyObject>().tagName = "Car"; break;
                case Script::ShowMotion: {
                    auto& tm = s.CreateObject("Time").AddComponent<TimeManager>();
                    zone->AddComponent<ShowMotion>().timeManager = tm;
                    break;
                }
                case Script::CheckPoint:
                    zone->AddComponent<CheckPoint>().checkPointManager =
                        s.CreateObject("Check Points").AddComponent<CheckPointManager>();
                    break;
            }
        });
    }

    // What the script does when it reacts; every other case must leave all of it as it was.
    bool Reacted(Script s) {
        switch (s) {
            case Script::FinishLine:
                return manager->LevelComplete && !car->activeSelf() && Sent("Level 1 Complete");
            case Script::GameOverTriger: return manager->GameOver && Sent("Level 1 Failed");
            case Script::Barrier: return ArmLift(*arm) > 1;
            case Script::PowerUps:
            case Script::HideObject: return !zone->activeSelf();
            case Script::DestroyObject: return rt.activeScene()->FindRoot("Zone") == nullptr;
            case Script::ShowMotion: return rt.time().fixedDeltaTime < 0.0011f;
            case Script::CheckPoint: return false;
        }
        return false;
    }
    bool Untouched() {
        SceneObject* z = rt.activeScene()->FindRoot("Zone");
        return !manager->LevelComplete && !manager->GameOver && car->activeSelf() && z &&
               z->activeSelf() && (!arm || ArmLift(*arm) == 0) &&
               rt.time().fixedDeltaTime == 0.02f && rt.time().timeScale == 1 &&
               economy->TempPoints == 0 && !Sent("Level 1 Complete") && !Sent("Level 1 Failed");
    }
};

TEST_F(TriggerTable, EachScriptReactsToItsTagExactlyAndToNothingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(Name(c.script)) + " meets \"" + c.tag + "\"");
        Build(c);
        Run(0.3);  // the car is half-way into the volume
        Frames(2);  // the level controller's next steps
        if (c.reacts)
            EXPECT_TRUE(Reacted(c.script));
        else
            EXPECT_TRUE(Untouched());
        rt.SetTimeScale(1);
        rt.SetFixedDeltaTime(0.02f);
        events->events.clear();
    }
}

}  // namespace
}  // namespace parkade::test
