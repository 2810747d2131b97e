// The money component: loading, storing on every change, refusals, and its labels.
#include "engine/ui/text.h"
#include "game/state/game_economy.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

struct EconomyTest : WidgetFixture {
    GameEconomy* economy = nullptr;
    Text* labels[6] = {};  // in UpdateUI's order

    // Builds the scene with the first `labelCount` labels assigned and runs its first frame.
    void Open(int labelCount = 6) {
        Load([&](Scene& s) {
            SceneObject& root = s.CreateObject("Economy");
            economy = &root.AddComponent<GameEconomy>();
            Ref<Text>* slots[] = {&economy->EarningText,     &economy->GoldText,
                                  &economy->PointsText,      &economy->StarText,
                                  &economy->TempEarningText, &economy->TempPointsText};
            for (int i = 0; i < labelCount; ++i) {
                labels[i] = &root.AddChild("Label").AddComponent<Text>();
                labels[i]->SetText("editor text");
                *slots[i] = labels[i];
            }
        });
        Frame();
    }
    std::string Label(int i) const { return labels[i]->text(); }
};

TEST_F(EconomyTest, FirstRunShowsZeroEverywhere) {
    Open();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Label(i), "0") << i;
    EXPECT_EQ(economy->Earning, 0);
    EXPECT_EQ(economy->TempPoints, 0);
    EXPECT_TRUE(prefs().All().empty());  // loading writes nothing
}

TEST_F(EconomyTest, LoadsTheStoredBalancesOnItsFirstFrame) {
    prefs().SetInt("Cash", 1200);
    prefs().SetInt("Gold", 7);
    prefs().SetInt("Points", -3);
    prefs().SetInt("Star", 2);
    Open();
    EXPECT_EQ(Label(0), "1200");
    EXPECT_EQ(Label(1), "7");
    EXPECT_EQ(Label(2), "-3");
    EXPECT_EQ(Label(3), "2");
    EXPECT_EQ(Label(4), "0");
}

// Two in one scene (the main menu's and the shop's): each builds on what the other stored, and one
// switched on again shows the stored balance.
TEST_F(EconomyTest, TwoInOneSceneNeverWriteAnOlderBalanceBack) {
    prefs().SetInt("Cash", 1000);
    GameEconomy* other = nullptr;
    Load([&](Scene& s) {
        economy = &s.CreateObject("Menu").AddComponent<GameEconomy>();
        SceneObject& shop = s.CreateObject("Shop");
        other = &shop.AddComponent<GameEconomy>();
        labels[0] = &shop.AddChild("Cash").AddComponent<Text>();
        other->EarningText = labels[0];
    });
    Frame();
    economy->AddEarning(500);  // a rewarded video on the main menu
    EXPECT_EQ(prefs().GetInt("Cash"), 1500);
    other->SubtractEarning(400);  // then a purchase in the shop
    EXPECT_EQ(prefs().GetInt("Cash"), 1100);
    EXPECT_EQ(other->Earning, 1100);
    other->SubtractEarning(1200);  // more than is stored, though not more than it first saw
    EXPECT_EQ(prefs().GetInt("Cash"), 1100);
    economy->AddEarning(1);
    EXPECT_EQ(prefs().GetInt("Cash"), 1101);
    other->object().SetActive(false);
    other->object().SetActive(true);
    EXPECT_EQ(Label(0), "1101");
}

// Each stored currency with its own key and label: a mix-up of keys or labels shows here.
// (Plain functions rather than member pointers: g++'s alignment check misreports calls through
// member-function pointers.)
struct Currency {
    const char* key;
    int label;
    int32_t (*value)(const GameEconomy&);
    void (*add)(GameEconomy&, int32_t);
    void (*subtract)(GameEconomy&, int32_t);
};
const Currency kCurrencies[] = {
    {"Cash", 0, [](const GameEconomy& e) { return e.Earning; },
     [](GameEconomy& e, int32_t v) { e.AddEarning(v); },
     [](GameEconomy& e, int32_t v) { e.SubtractEarning(v); }},
    {"Gold", 1, [](const GameEconomy& e) { return e.Gold; },
     [](GameEconomy& e, int32_t v) { e.AddGold(v); },
     [](GameEconomy& e, int32_t v) { e.SubtractGold(v); }},
    {"Points", 2, [](const GameEconomy& e) { return e.Points; },
     [](GameEconomy& e, int32_t v) { e.AddPoints(v); },
     [](GameEconomy& e, int32_t v) { e.SubtractPoints(v); }},
    {"Star", 3, [](const GameEconomy& e) { return e.Star; },
     [](GameEconomy& e, int32_t v) { e.AddStar(v); },
     [](GameEconomy& e, int32_t v) { e.SubtractStar(v); }},
};

TEST_F(EconomyTest, EveryStoredCurrencyIsStoredUnderItsKeyBeforeTheCallReturns) {
    for (const Currency& c : kCurrencies) prefs().SetInt(c.key, 1200);
    Open();
    for (const Currency& c : kCurrencies) {
        SCOPED_TRACE(c.key);
        c.add(*economy, 500);
        EXPECT_EQ(prefs().GetInt(c.key), 1700);
        EXPECT_EQ(Label(c.label), "1700");
        c.subtract(*economy, 1700);  // all of it
        EXPECT_EQ(c.value(*economy), 0);
        EXPECT_EQ(prefs().GetInt(c.key, -1), 0);
        EXPECT_EQ(Label(c.label), "0");
    }
    for (const Currency& c : kCurrencies) EXPECT_EQ(prefs().GetInt(c.key), 0) << c.key;
}

TEST_F(EconomyTest, SubtractBelowZeroChangesNothingStoresNothingAndLeavesTheLabels) {
    prefs().SetInt("Cash", 100);
    Open();
    labels[0]->SetText("untouched");
    labels[5]->SetText("untouched too");
    economy->SubtractEarning(101);
    EXPECT_EQ(economy->Earning, 100);
    EXPECT_EQ(prefs().GetInt("Cash"), 100);
    EXPECT_EQ(Label(0), "untouched");
    EXPECT_EQ(Label(5), "untouched too");
    economy->SubtractTempPoints(1);
    EXPECT_EQ(economy->TempPoints, 0);
    EXPECT_EQ(Label(0), "untouched");
}

TEST_F(EconomyTest, NegativeAmountsAreNotBounded) {
    Open();
    economy->SubtractGold(-5);  // the difference is 5: accepted
    EXPECT_EQ(economy->Gold, 5);
    economy->AddEarning(-30);
    EXPECT_EQ(economy->Earning, -30);
    EXPECT_EQ(prefs().GetInt("Cash"), -30);
    EXPECT_EQ(Label(0), "-30");
}

TEST_F(EconomyTest, TemporaryCountsChangeTheLabelsButAreNeverStored) {
    Open();
    economy->AddTempPoints(1);
    economy->AddTempEarning(100);
    economy->SubtractTempEarning(40);
    EXPECT_EQ(Label(5), "1");
    EXPECT_EQ(Label(4), "60");
    EXPECT_TRUE(prefs().All().empty());
}

TEST_F(EconomyTest, SceneWithOnlyTheCashLabelRefreshesThatOne) {
    Open(1);
    economy->AddGold(3);
    economy->AddEarning(25);
    EXPECT_EQ(Label(0), "25");
    EXPECT_EQ(prefs().GetInt("Gold"), 3);
}

TEST_F(EconomyTest, DirectWritesShowAfterUpdateUI) {
    Open();
    economy->TempEarning += 100;
    economy->UpdateUI();
    EXPECT_EQ(Label(4), "100");
    EXPECT_TRUE(prefs().All().empty());
}

}  // namespace
}  // namespace parkade
