// End to end through the driver from a fresh data folder, as `parkade` starts with no
// arguments: the loading screen, the name, the settings, the main menu, a vehicle, level 1 parked, Next back to
// level selection with level 2 unlocked, and level 2 started.
#include "driver_fixture.h"

namespace parkade::test {
namespace {

class MenuScenario : public DriverFixture {
protected:
    void SetUp() override {
        MakeHost();
        const std::string first = host->FirstScene(Options{});
        ASSERT_EQ(first, "Start Up");
        ASSERT_TRUE(rt().LoadSceneNow(first)) << LastLog();
        driver = std::make_unique<Driver>(*host);
    }
    void Click(const std::string& path) { Ok(Json{{"cmd", "click"}, {"path", path}}.dump()); }
    void UntilOn(const std::string& path, double timeout = 10) {
        Ok(Json{{"cmd", "until"}, {"path", path}, {"active", true}, {"timeout", timeout}}.dump());
    }
    bool On(const std::string& path) {
        return Ok(Json{{"cmd", "object"}, {"path", path}}.dump())["activeInHierarchy"].get<bool>();
    }
    std::string Scene() { return Ok(R"({"cmd":"state"})")["scene"]; }
    double CarZ() { return Ok(R"({"cmd":"object","path":"Vehicles/Compact"})")["position"][2]; }
};

TEST_F(MenuScenario, FromAFreshStartThroughTheMenusToLevelTwo) {
    EXPECT_EQ(Scene(), "Start Up");
    UntilOn("Menu/Name Window");
    EXPECT_EQ(Scene(), "Selection");
    EXPECT_TRUE(On("Menu/Main Menu"));

    Ok(R"({"cmd":"set","path":"Menu/Name Window/Body/Field","component":"InputField",
           "field":"text","value":"Tess"})");
    Click("Menu/Name Window/Body/OK");
    Ok(R"({"cmd":"until","path":"Menu/Name Window","active":false,"timeout":2})");
    EXPECT_EQ(Ok(R"({"cmd":"object","path":"Menu/Main Menu/Player/Name"})")["text"], "Tess");
    // The settings window, open under the name window, comes next on a first run.
    EXPECT_TRUE(On("Menu/Settings/Window"));
    Click("Menu/Settings/Window/Body/Done");
    Ok(R"({"cmd":"until","path":"Menu/Settings/Window","active":false,"timeout":2})");

    Click("Menu/Main Menu/Play");
    UntilOn("Menu/Vehicle Selection");
    Click("Menu/Vehicle Selection/Select");
    UntilOn("Menu/Level Selection");
    EXPECT_TRUE(On("Menu/Level Selection/Pages/Page 1/Level 2/Lock"));
    Click("Menu/Level Selection/Pages/Page 1/Level 1");
    Ok(R"({"cmd":"until","path":"Game Manager","component":"GameManager","field":"levelNo",
           "equals":1,"timeout":5})");

    // Level 1: straight up the lane into the bay.
    Ok(R"({"cmd":"drive","gas":0.6,"brake":0,"steer":0})");
    for (int i = 0; i < 120 && CarZ() < 14; ++i) Ok(R"({"cmd":"seconds","s":0.1})");
    Ok(R"({"cmd":"drive","gas":0,"brake":1,"steer":0})");
    UntilOn("Level Complete Window", 30);
    Ok(R"({"cmd":"seconds","s":3})");
    Click("Level Complete Window/Body/Buttons/Next");

    UntilOn("Menu/Level Selection", 5);
    EXPECT_EQ(Scene(), "Selection");
    EXPECT_FALSE(On("Menu/Main Menu"));
    EXPECT_FALSE(On("Menu/Level Selection/Pages/Page 1/Level 2/Lock"));
    EXPECT_TRUE(On("Menu/Level Selection/Pages/Page 1/Level 3/Lock"));
    Click("Menu/Level Selection/Pages/Page 1/Level 2");
    Ok(R"({"cmd":"until","path":"Game Manager","component":"GameManager","field":"levelNo",
           "equals":2,"timeout":5})");
    const Json prefs = Ok(R"({"cmd":"prefs"})")["prefs"];
    EXPECT_EQ(prefs["Level"]["int"], 2);
    EXPECT_EQ(prefs["UnlockedLevels"]["int"], 2);
    EXPECT_EQ(prefs["Vehicle"]["int"], 1);
    EXPECT_EQ(prefs["PlayerName"]["string"], "Tess");
    const Json events = Ok(R"({"cmd":"events"})")["events"];
    EXPECT_NE(std::find(events.begin(), events.end(), "Level 2 start with car 1"), events.end());
}

}  // namespace
}  // namespace parkade::test
