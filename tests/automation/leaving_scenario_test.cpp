// Leaving a level through the driver, as a player clicks: a scene load that fails leaves the
// level exactly as it was, and one that succeeds starts the next scene afresh (normal physics
// step, full speed).
#include "driver_fixture.h"

namespace parkade::test {
namespace {

class LeavingScenario : public DriverFixture {
protected:
    void SetUp() override { StartLevel(1); }

    // `name` built from a file that names an unknown component: the load is accepted and fails
    // at the end of the frame, as a broken scene file would.
    void BreakScene(const std::string& name) {
        SceneFileOptions options;
        options.read = [](const std::string&) {
            return std::optional<std::string>(
                R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchPart"}]}]})");
        };
        rt().scenes().Add(name, SceneFileSource({"broken.json"}, std::move(options)));
    }

    Json Manager(const char* field) {
        return Ok(Json{{"cmd", "get"}, {"path", "Game Manager"}, {"component", "GameManager"},
                       {"field", field}}
                      .dump())["value"];
    }
    bool ObjectActive(const std::string& path) {
        return Ok(Json{{"cmd", "object"}, {"path", path}}.dump())["activeInHierarchy"];
    }
    Json Prefs() { return Ok(R"({"cmd":"prefs"})")["prefs"]; }
    Json CarPosition() { return Ok(R"({"cmd":"object","path":"Vehicles/Compact"})")["position"]; }
};

// The button, the scene it loads, and the window it sits in.
struct FailedLeave {
    const char* button;
    const char* scene;
    bool paused;  // pressed from the pause window, else from the level-complete window
};

TEST_F(LeavingScenario, AFailedLoadLeavesTheLevelAsItWas) {
    const FailedLeave cases[] = {
        {"Pause Window/Panel/Home", "Selection", true},
        {"Pause Window/Panel/Restart", "Game Play", true},
        {"Level Complete Window/Body/Buttons/Next", "Selection", false},
        {"Level Complete Window/Body/Buttons/Home", "Selection", false},
    };
    for (const FailedLeave& c : cases) {
        SCOPED_TRACE(c.button);
        StartLevel(1);
        Ok(R"({"cmd":"pref","key":"State","string":"Before"})");
        Ok(R"({"cmd":"drive","gas":0.5,"brake":0,"steer":0})");
        Ok(R"({"cmd":"seconds","s":0.5})");
        if (c.paused) {
            Ok(R"({"cmd":"click","path":"HUD/Pause Button"})");
        } else {
            Ok(R"({"cmd":"set","path":"Game Manager","component":"GameManager",
                   "field":"LevelComplete","value":true})");
            Ok(R"({"cmd":"seconds","s":1})");
        }
        BreakScene(c.scene);
        const Json before = Prefs();
        const double scale = Ok(R"({"cmd":"state"})")["timeScale"];
        const Json timeLeft = Manager("totalTime");

        Ok(Json{{"cmd", "click"}, {"path", c.button}}.dump());
        Ok(R"({"cmd":"frames","n":3})");
        const Json car = CarPosition();
        Ok(R"({"cmd":"seconds","s":1})");

        EXPECT_EQ(Ok(R"({"cmd":"state"})")["scene"], "Game Play");
        EXPECT_EQ(Ok(R"({"cmd":"state"})")["timeScale"], scale);
        EXPECT_EQ(Prefs(), before);
        EXPECT_FALSE(ObjectActive("Loading"));
        EXPECT_EQ(Manager("totalTime"), timeLeft);
        if (c.paused) {
            // Still paused: the clock and the car stand still, and Resume is there.
            EXPECT_TRUE(ObjectActive("Pause Window"));
            EXPECT_EQ(Manager("gamePause"), true);
            EXPECT_EQ(CarPosition(), car);
            Ok(R"({"cmd":"click","path":"Pause Window/Panel/Resume"})");
            EXPECT_EQ(Ok(R"({"cmd":"state"})")["timeScale"], 1.0);
        } else {
            EXPECT_TRUE(ObjectActive("Level Complete Window"));
        }
        const Json log = Ok(R"({"cmd":"log"})")["lines"];
        EXPECT_NE(std::find(log.begin(), log.end(),
                            Json("The level goes on: the scene it asked for did not load")),
                  log.end())
            << log.dump();
    }
}

// A level completed in the frame its time runs out opens both windows; the one that paid is on
// top, so its Next takes the click.
TEST_F(LeavingScenario, CompleteAndTimeUpTogetherLeaveNextWithinReach) {
    Ok(R"({"cmd":"set","path":"Game Manager","component":"GameManager","field":"totalTime",
           "value":0.001})");
    Ok(R"({"cmd":"set","path":"Game Manager","component":"GameManager","field":"LevelComplete",
           "value":true})");
    Ok(R"({"cmd":"seconds","s":1})");
    ASSERT_TRUE(ObjectActive("Level Failed Window"));
    ASSERT_TRUE(ObjectActive("Level Complete Window"));
    Ok(R"({"cmd":"click","path":"Level Complete Window/Body/Buttons/Next"})");
}

// Level 14's slow-motion zone makes the physics step fine for the rest of that scene; Restart
// runs the next one on the normal step. A Restart that fails keeps the fine step with the level.
TEST_F(LeavingScenario, AFreshLevelRunsTheNormalPhysicsStepAfterASlowMotion) {
    StartLevel(14);
    Ok(R"({"cmd":"seconds","s":0.2})");
    Ok(R"({"cmd":"teleport","path":"Vehicles/Compact","position":[0,0.6,-8],"rotation":[0,0,0]})");
    Ok(R"({"cmd":"seconds","s":0.2})");
    ASSERT_NEAR(Ok(R"({"cmd":"state"})")["fixedDeltaTime"].get<double>(), 0.001, 1e-6);

    BreakScene("Game Play");
    Ok(R"({"cmd":"call","path":"Game Manager","component":"GameManager","method":"Restart"})");
    Ok(R"({"cmd":"frames","n":2})");
    EXPECT_NEAR(Ok(R"({"cmd":"state"})")["fixedDeltaTime"].get<double>(), 0.001, 1e-6);

    StartLevel(14);  // the shipped scenes again
    Ok(R"({"cmd":"teleport","path":"Vehicles/Compact","position":[0,0.6,-8],"rotation":[0,0,0]})");
    Ok(R"({"cmd":"seconds","s":0.2})");
    ASSERT_NEAR(Ok(R"({"cmd":"state"})")["fixedDeltaTime"].get<double>(), 0.001, 1e-6);
    Ok(R"({"cmd":"call","path":"Game Manager","component":"GameManager","method":"Restart"})");
    const Json state = Ok(R"({"cmd":"state"})");
    EXPECT_EQ(state["scene"], "Game Play");
    EXPECT_NEAR(state["fixedDeltaTime"].get<double>(), 0.02, 1e-6);
    EXPECT_EQ(state["timeScale"], 1.0);
}

}  // namespace
}  // namespace parkade::test
