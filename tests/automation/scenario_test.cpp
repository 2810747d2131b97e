// End to end through the driver: a fresh data folder, level 1 of "Game Play" as the command line
// starts it, the car driven into the bay by pedal inputs alone, and the cash the level pays.
#include "driver_fixture.h"

namespace parkade::test {
namespace {

class Scenario : public DriverFixture {
protected:
    void SetUp() override {}  // each scenario starts the game its own way, on an unused folder

    double CarZ() { return Ok(R"({"cmd":"object","path":"Vehicles/Compact"})")["position"][2]; }
    int Cash() {
        Json prefs = Ok(R"({"cmd":"prefs"})")["prefs"];
        return prefs.contains("Cash") ? prefs["Cash"]["int"].get<int>() : 0;
    }
};

TEST_F(Scenario, DrivingIntoTheBayOfLevelOneCompletesItAndPaysCash) {
    StartLevel(1);
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["scene"], "Game Play");
    EXPECT_EQ(Ok(R"({"cmd":"get","path":"Game Manager","component":"GameManager",
                     "field":"carControllerV3"})")["value"], "Vehicles/Compact:CarController");
    const int before = Cash();

    // Straight up the lane to the bay, then brake to a stop inside it.
    EXPECT_EQ(Ok(R"({"cmd":"drive","gas":0.6,"brake":0,"steer":0})")["car"], "Vehicles/Compact");
    for (int i = 0; i < 120 && CarZ() < 14; ++i) Ok(R"({"cmd":"seconds","s":0.1})");
    Ok(R"({"cmd":"drive","gas":0,"brake":1,"steer":0})");
    Ok(R"({"cmd":"until","path":"Level Complete Window","active":true,"timeout":30})");
    EXPECT_NEAR(CarZ(), 30, 4);  // parked over the bay's middle

    // The window pays once, and its total label counts up to what it paid.
    Ok(R"({"cmd":"seconds","s":6})");
    const int paid = Cash() - before;
    EXPECT_GT(paid, 0);
    Json total = Ok(R"({"cmd":"get","path":"Level Complete Window","component":"LevelComplete",
                        "field":"TotalText"})");
    ASSERT_TRUE(total["value"].is_string());
    std::string label = total["value"];
    label = label.substr(0, label.rfind(':'));
    EXPECT_EQ(Ok(Json{{"cmd", "object"}, {"path", label}}.dump())["text"], std::to_string(paid));
}

// One short script over the shipped scene: every command once, each reply checked for the keys
// that matter to it.
TEST_F(Scenario, EveryCommandOnceAgainstGamePlay) {
    StartLevel(1, /*firstRun=*/true);
    struct Step {
        const char* line;
        const char* expect;  // keys the reply must have, with these values
    };
    const Step steps[] = {
        {R"({"cmd":"state"})", R"({"ok":true,"scene":"Game Play","timeScale":1.0})"},
        {R"({"cmd":"frames","n":3})", R"({"ok":true,"frame":3})"},
        {R"({"cmd":"seconds","s":0.5})", R"({"ok":true,"frame":33})"},
        {R"({"cmd":"find","component":"GameManager"})", R"({"ok":true,"paths":["Game Manager"]})"},
        {R"({"cmd":"object","path":"HUD/Pause Button"})", R"({"ok":true,"activeInHierarchy":true})"},
        {R"({"cmd":"get","path":"Game Manager","component":"GameManager","field":"levelNo"})",
         R"({"ok":true,"value":1})"},
        // A fresh store: the settings window opened by itself; DONE closes it.
        {R"({"cmd":"click","path":"Settings/Window/Body/Done"})", R"({"ok":true})"},
        {R"({"cmd":"until","path":"Settings/Window","active":false,"timeout":2})", R"({"ok":true})"},
        {R"({"cmd":"click","path":"HUD/Pause Button"})", R"({"ok":true})"},
        {R"({"cmd":"until","path":"Pause Window","active":true,"timeout":2})", R"({"ok":true})"},
        {R"({"cmd":"until","path":"Game Manager","component":"GameManager","field":"gamePause",
            "equals":true,"timeout":2})", R"({"ok":true})"},
        {R"({"cmd":"call","path":"Game Manager","component":"GameManager","method":"Resume"})",
         R"({"ok":true})"},
        {R"({"cmd":"until","path":"Pause Window","active":false,"timeout":2})", R"({"ok":true})"},
        {R"({"cmd":"key","key":"w","action":"tap"})", R"({"ok":true})"},
        {R"({"cmd":"pointer","action":"down","x":5,"y":5})", R"({"ok":true})"},
        {R"({"cmd":"pointer","action":"up","x":5,"y":5})", R"({"ok":true})"},
        {R"({"cmd":"teleport","path":"Vehicles/Compact","position":[0,0.6,-30],"rotation":[0,0,0]})",
         R"({"ok":true,"position":[0.0,0.6,-30.0]})"},
        {R"({"cmd":"drive","gas":0.3,"brake":0,"steer":0})", R"({"ok":true,"car":"Vehicles/Compact"})"},
        {R"({"cmd":"set","path":"Game Manager","component":"GameManager","field":"totalTime",
            "value":50})", R"({"ok":true,"value":50.0})"},
        {R"({"cmd":"pref","key":"Sound","int":0})", R"({"ok":true})"},
        {R"({"cmd":"prefs"})", R"({"ok":true,"prefs":{"Controls":{"string":"Steering"},"Level":{"int":1},"ShowSettingDialogue":{"int":1},"Sound":{"int":0}}})"},
        {R"({"cmd":"events"})", R"({"ok":true,"events":["Level 1 start with car 1"]})"},
        {R"({"cmd":"log"})", R"({"ok":true})"},
        {R"({"cmd":"screenshot","file":"shot.png"})", R"({"ok":false})"},
        {R"({"cmd":"load","scene":"Game Play"})", R"({"ok":true,"scene":"Game Play"})"},
        {R"({"cmd":"quit"})", R"({"ok":true})"},
    };
    for (const Step& step : steps) {
        const Json reply = Send(step.line), expected = Json::parse(step.expect);
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(reply.value(key, Json("(missing)")), value) << step.line << "\n  -> " << reply.dump();
    }
    EXPECT_TRUE(driver->finished());
}

}  // namespace
}  // namespace parkade::test
