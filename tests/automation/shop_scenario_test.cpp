// The shop end to end through the driver, in the shipped "Selection" on a fresh data folder:
// browse, buy a vehicle, buy gold, upgrade it through its window, read and write its record,
// select it and drive it in level 1; and with a new host on the same folder everything bought
// is still there.
#include "driver_fixture.h"

namespace parkade::test {
namespace {

class ShopScenario : public DriverFixture {
protected:
    void SetUp() override {}

    // A new host on the same data folder, past the first run's windows, on the shop screen.
    void Open(int32_t startCash = -1) {
        MakeHost();
        rt().prefs().SetString("PlayerName", "Tess");
        rt().prefs().SetInt("ShowSettingDialogue", 1);
        if (startCash >= 0) rt().prefs().SetInt("Cash", startCash);
        ASSERT_TRUE(rt().LoadSceneNow("Selection")) << LastLog();
        driver = std::make_unique<Driver>(*host);
        Ok(R"({"cmd":"frames","n":2})");
        Ok(R"({"cmd":"click","path":"Menu/Main Menu/Play"})");
        Ok(R"({"cmd":"until","path":"Menu/Vehicle Selection","active":true,"timeout":2})");
    }
    int Pref(const std::string& key) {
        Json prefs = Ok(R"({"cmd":"prefs"})")["prefs"];
        return prefs.contains(key) ? prefs[key]["int"].get<int>() : 0;
    }
    Json Record(const std::string& vehicle) {
        return Ok(Json{{"cmd", "get"}, {"path", "Showroom/Turntable/Vehicles/" + vehicle},
                       {"component", "VehicleData"}, {"field", "info"}}
                      .dump())["value"];
    }
    void Click(const std::string& path) {
        Ok(Json{{"cmd", "click"}, {"path", "Menu/Vehicle Selection/" + path}}.dump());
        Ok(R"({"cmd":"frames","n":2})");
    }
    void Key(const std::string& key) {
        Ok(Json{{"cmd", "key"}, {"key", key}, {"action", "tap"}}.dump());
        Ok(R"({"cmd":"frames","n":2})");
    }
    bool Active(const std::string& path) {
        return Ok(Json{{"cmd", "object"}, {"path", path}}.dump())["activeInHierarchy"];
    }
    bool Logged(const std::string& line) {
        auto lines = Ok(R"({"cmd":"log"})")["lines"].get<std::vector<std::string>>();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(ShopScenario, BuyUpgradeAndBuyGoldThenDriveItAndEverythingIsThereNextRun) {
    Open(1700);
    EXPECT_TRUE(Logged("File Not Found"));
    EXPECT_TRUE(Active("Showroom/Turntable/Vehicles/Compact"));
    EXPECT_FALSE(Active("Menu/Vehicle Selection/Left")) << "no arrow before the first vehicle";
    // The camera frames the vehicle beside the detail panel while the shop is shown.
    auto cameraX = [&] {
        return Ok(R"({"cmd":"object","path":"Showroom/Camera"})")["position"][0].get<double>();
    };
    EXPECT_LT(cameraX(), -1);

    Click("Right");
    EXPECT_TRUE(Active("Showroom/Turntable/Vehicles/SUV"));
    EXPECT_FALSE(Active("Showroom/Turntable/Vehicles/Compact"));
    Json suv = Record("SUV");
    EXPECT_EQ(suv["VehicleName"], "SUV");
    EXPECT_EQ(suv["VehicleLocked"], true);
    EXPECT_EQ(suv["Price"], 250);
    EXPECT_EQ(suv.size(), 19u);
    EXPECT_TRUE(Active("Menu/Vehicle Selection/Lock"));
    Click("Select");  // a locked vehicle does not go into play
    EXPECT_TRUE(Active("Menu/Vehicle Selection"));

    Click("Buy");
    EXPECT_EQ(Pref("Cash"), 1450);
    EXPECT_EQ(Record("SUV")["VehicleLocked"], false);
    EXPECT_FALSE(Active("Menu/Vehicle Selection/Lock"));

    Click("Gold Packs/Gold 5");
    EXPECT_EQ(Pref("Cash"), 950);
    EXPECT_EQ(Pref("Gold"), 5);

    Click("Upgrade");
    EXPECT_TRUE(Active("Menu/Vehicle Selection/Confirm Upgrade"));
    // The open window has the keys: Right (which shows its focus) leaves the vehicle behind
    // alone, and Return presses the window's Upgrade.
    Key("right");
    EXPECT_TRUE(Active("Showroom/Turntable/Vehicles/SUV"));
    Key("return");
    EXPECT_EQ(Pref("Gold"), 2);
    EXPECT_EQ(Record("SUV")["UpgradeNo"], 1);
    EXPECT_EQ(Record("SUV")["Bar1"], 75);
    EXPECT_EQ(Ok(R"({"cmd":"object","path":"Menu/Vehicle Selection/Upgrade/Count"})")["text"],
              "1/4");
    Ok(R"({"cmd":"seconds","s":0.5})");
    EXPECT_FALSE(Active("Menu/Vehicle Selection/Confirm Upgrade"));

    Click("Upgrade");  // 2 gold, 3 an upgrade
    EXPECT_TRUE(Active("Menu/Vehicle Selection/Not Enough Gold"));
    Key("escape");
    Ok(R"({"cmd":"seconds","s":0.5})");  // the window closes after its transition
    EXPECT_FALSE(Active("Menu/Vehicle Selection/Not Enough Gold"));
    EXPECT_TRUE(Active("Menu/Vehicle Selection")) << "Escape closed the window, not the shop";

    // A record is written by its fields' names; only the named ones change.
    Ok(R"({"cmd":"set","path":"Showroom/Turntable/Vehicles/Sports","component":"VehicleData",
           "field":"info","value":{"Price":5,"VehicleName":"CHEAP"}})");
    EXPECT_EQ(Record("Sports")["VehicleName"], "CHEAP");
    EXPECT_EQ(Record("Sports")["Turbo"], "Twin");
    EXPECT_NE(Fails(R"({"cmd":"set","path":"Showroom/Turntable/Vehicles/Sports",
                     "component":"VehicleData","field":"info","value":{"Colour":"red"}})")
                  .find("Colour"),
              std::string::npos);

    Click("Select");
    EXPECT_EQ(Pref("Vehicle"), 2);
    EXPECT_TRUE(Active("Menu/Level Selection"));
    EXPECT_EQ(cameraX(), 0) << "the other screens get the camera back";
    Ok(R"({"cmd":"click","path":"Menu/Level Selection/Pages/Page 1/Level 1"})");
    Ok(R"({"cmd":"until","path":"Game Manager","component":"GameManager","field":"levelNo",
           "equals":1,"timeout":5})");
    EXPECT_EQ(Ok(R"({"cmd":"drive","gas":0.5})")["car"], "Vehicles/SUV");
    EXPECT_TRUE(Active("Vehicles/SUV"));
    EXPECT_FALSE(Active("Vehicles/Compact"));
    const double startZ = Ok(R"({"cmd":"object","path":"Vehicles/SUV"})")["position"][2];
    Ok(R"({"cmd":"seconds","s":2})");
    EXPECT_GT(Ok(R"({"cmd":"object","path":"Vehicles/SUV"})")["position"][2].get<double>(),
              startZ + 1);

    Open();  // a new host on the same data folder
    EXPECT_TRUE(Logged("Data Load"));
    Json stored = Record("SUV");
    EXPECT_EQ(stored["VehicleLocked"], false);
    EXPECT_EQ(stored["UpgradeNo"], 1);
    EXPECT_EQ(Record("Sports")["VehicleName"], "SPORTS");  // set by hand, never saved
    EXPECT_EQ(Pref("Cash"), 950);
    Click("Right");
    EXPECT_FALSE(Active("Menu/Vehicle Selection/Lock"));
    Click("Select");
    EXPECT_EQ(Pref("Vehicle"), 2);
}

}  // namespace
}  // namespace parkade::test
