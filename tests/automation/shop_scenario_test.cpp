// The shop end to end through the driver, on the shipped scene and a fresh data folder: browse,
// buy a vehicle, buy gold, upgrade it through its window, read and write its record, take it
// into play; and in the next run everything bought is still there.
#include "driver_fixture.h"

namespace parkade::test {
namespace {

class ShopScenario : public DriverFixture {
protected:
    void SetUp() override {}

    void Open() {
        MakeHost();
        ASSERT_TRUE(rt().LoadSceneNow("Vehicle Shop")) << LastLog();
        driver = std::make_unique<Driver>(*host);
        Ok(R"({"cmd":"frames","n":2})");
    }
    int Pref(const std::string& key) {
        Json prefs = Ok(R"({"cmd":"prefs"})")["prefs"];
        return prefs.contains(key) ? prefs[key]["int"].get<int>() : 0;
    }
    Json Record(const std::string& vehicle) {
        return Ok(Json{{"cmd", "get"}, {"path", "Turntable/Vehicles/" + vehicle},
                       {"component", "VehicleData"}, {"field", "info"}}
                      .dump())["value"];
    }
    void Click(const std::string& path) {
        Ok(Json{{"cmd", "click"}, {"path", "Menu/Vehicle Selection/" + path}}.dump());
        Ok(R"({"cmd":"frames","n":2})");
    }
    bool Active(const std::string& path) {
        return Ok(Json{{"cmd", "object"}, {"path", path}}.dump())["activeSelf"];
    }
    std::vector<std::string> Log() {
        return Ok(R"({"cmd":"log"})")["lines"].get<std::vector<std::string>>();
    }
};

TEST_F(ShopScenario, BuyUpgradeAndBuyGoldThenDriveAndEverythingIsThereNextRun) {
    Open();
    std::vector<std::string> lines = Log();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "File Not Found"), lines.end());
    Ok(R"({"cmd":"pref","key":"Cash","int":1700})");
    Ok(R"({"cmd":"load","scene":"Vehicle Shop"})");  // the economy reads the cash as it starts
    Ok(R"({"cmd":"frames","n":2})");

    Click("Right");
    Json suv = Record("SUV");
    EXPECT_EQ(suv["VehicleName"], "SUV");
    EXPECT_EQ(suv["VehicleLocked"], true);
    EXPECT_EQ(suv["Price"], 250);
    EXPECT_EQ(suv.size(), 19u);
    EXPECT_TRUE(Active("Menu/Vehicle Selection/Lock"));
    Click("Next");  // a locked vehicle does not go into play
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
    Click("Confirm Upgrade/Panel/Upgrade");
    EXPECT_EQ(Pref("Gold"), 2);
    EXPECT_EQ(Record("SUV")["UpgradeNo"], 1);
    EXPECT_EQ(Record("SUV")["Bar1"], 75);
    Ok(R"({"cmd":"seconds","s":0.5})");
    EXPECT_FALSE(Active("Menu/Vehicle Selection/Confirm Upgrade"));

    Click("Upgrade");  // 2 gold, 3 an upgrade
    EXPECT_TRUE(Active("Menu/Vehicle Selection/Not Enough Gold"));
    Click("Not Enough Gold/Panel/OK");
    Ok(R"({"cmd":"seconds","s":0.5})");  // the window closes after its transition

    // A record is written by its fields' names; only the named ones change.
    Ok(R"({"cmd":"set","path":"Turntable/Vehicles/Sports","component":"VehicleData",
           "field":"info","value":{"Price":5,"VehicleName":"CHEAP"}})");
    EXPECT_EQ(Record("Sports")["VehicleName"], "CHEAP");
    EXPECT_EQ(Record("Sports")["Turbo"], "Twin");
    EXPECT_TRUE(Fails(R"({"cmd":"set","path":"Turntable/Vehicles/Sports","component":"VehicleData",
                     "field":"info","value":{"Colour":"red"}})")
               .find("Colour") != std::string::npos);

    Click("Next");
    EXPECT_EQ(Pref("Vehicle"), 2);
    EXPECT_FALSE(Active("Menu/Vehicle Selection"));

    Open();  // the next run
    lines = Log();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Data Load"), lines.end());
    Json stored = Record("SUV");
    EXPECT_EQ(stored["VehicleLocked"], false);
    EXPECT_EQ(stored["UpgradeNo"], 1);
    EXPECT_EQ(Record("Sports")["VehicleName"], "SPORTS");  // set by hand, never saved
    EXPECT_EQ(Pref("Cash"), 950);
}

}  // namespace
}  // namespace parkade::test
