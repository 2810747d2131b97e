// The shop screen on a small scene: browsing with arrows and keys, the lock and Buy button
// against the cash, buying with and without confirmation, upgrading with gold, buying gold, and
// handing the chosen vehicle over to level selection.
#include "engine/core/input.h"
#include "game/shop/shown_vehicle_actions.h"
#include "game/shop/store_manager.h"
#include "game/shop/vehicle_selection.h"
#include "game/shop/vehicle_unlock.h"
#include "game/shop/vehicle_upgrade.h"
#include "game/state/game_economy.h"
#include "tests/shop/shop_fixture.h"

namespace parkade::test {
namespace {

// `run` is declared after `dir` and so is destroyed first, which lets go of the database before
// its folder object. `dir` exists from the start, so a test can use folder() without calling Open;
// the helpers that go through `run` need Open first.
struct Shop : ::testing::Test {
    std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
    std::unique_ptr<ShopRun> run;

    const std::filesystem::path& folder() const { return dir->path(); }
    // A new game on a fresh data folder with these balances.
    void Open(int32_t cash, int32_t gold = 0) {
        // The old run has to end before its folder is replaced on the next line. This matters when
        // a test calls Open repeatedly, as the cash cases do.
        run.reset();
        dir = std::make_unique<TempDir>();
        // Capturing by reference is fine here, because the constructor calls the function before
        // it returns.
        run = std::make_unique<ShopRun>(folder(), kShopScene, [&](PrefStore& prefs) {
            prefs.SetInt("Cash", cash);
            prefs.SetInt("Gold", gold);
        });
    }
    // The shop's components all sit on the one VehicleSelection object, so these getters share a
    // path and differ only in type.
    VehicleSelection& selection() { return run->Get<VehicleSelection>("VehicleSelection"); }
    VehicleUnlock& unlock() { return run->Get<VehicleUnlock>("VehicleSelection"); }
    VehicleUpgrade& upgrade() { return run->Get<VehicleUpgrade>("VehicleSelection"); }
    GameEconomy& economy() { return run->Get<GameEconomy>("VehicleSelection"); }
    // Reads the preference store and not the economy component, so it proves that a balance was
    // saved.
    int32_t Pref(std::string_view key) { return run->rt.prefs().GetInt(key); }
    // Press and release each get a frame of their own. Without the second one the key would still
    // count as held, and the next call would not be a new press.
    void Key(Key k) {
        run->rt.input().QueueKey(k, true);
        run->Frame();
        run->rt.input().QueueKey(k, false);
        run->Frame();
    }
    // Which vehicles are switched on, as "1.." numbers.
    std::vector<int> Shown() {
        std::vector<int> on;
        // Children count from 0 and the result from 1, the same numbering that the "Vehicle"
        // preference uses.
        for (int i = 0; i < 3; ++i)
            if (run->Object("Catalogue").child(static_cast<size_t>(i))->activeSelf()) on.push_back(i + 1);
        return on;
    }
    // The names come back in this fixed order, so comparing with a list of one also proves that no
    // other window is open.
    std::vector<std::string> OpenWindows() {
        std::vector<std::string> open;
        for (const char* w : {"NoCash", "ConfirmBuy", "NoGold", "ConfirmUpgrade", "MustUnlock"})
            if (run->Active(w)) open.push_back(w);
        return open;
    }
    // Goes through the real arrow functions, so vehicles on the way are shown too, with no frame
    // run in between. `toIndex` must be 0 to 2: the arrows stop at the ends, and the loop would
    // never finish for anything beyond them.
    void Browse(int toIndex) {
        while (selection().selectedVehicle < toIndex) selection().RightArrowButtonFunction();
        while (selection().selectedVehicle > toIndex) selection().LeftArrowButtonFunction();
    }
};

TEST_F(Shop, ArrowsAndKeysBrowseOneVehicleAtATimeAndStopAtTheEnds) {
    Open(0);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_FALSE(run->Active("VehicleSelection/Left"));
    EXPECT_TRUE(run->Active("VehicleSelection/Right"));
    EXPECT_FALSE(run->Active("VehicleSelection/Lock"));
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Name"), "Alpha");
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Layout"), "Hatchback");
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Upgrades"), "0/4");

    Key(Key::Left);  // nothing before the first
    EXPECT_EQ(selection().selectedVehicle, 0);
    Key(Key::Right);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_TRUE(run->Active("VehicleSelection/Left"));
    EXPECT_TRUE(run->Active("VehicleSelection/Right"));
    EXPECT_TRUE(run->Active("VehicleSelection/Lock"));
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Price"), "1000");
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Turbo"), "Yes");

    // Called directly instead of through a key, to cover the function the on-screen arrow uses.
    selection().RightArrowButtonFunction();
    EXPECT_EQ(Shown(), std::vector<int>{3});
    EXPECT_FALSE(run->Active("VehicleSelection/Right"));
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Price"), "800");
    Key(Key::Right);  // nothing past the last
    EXPECT_EQ(selection().selectedVehicle, 2);
    EXPECT_EQ(Shown(), std::vector<int>{3});

    // A controller's stick browses once per push.
    GamepadState pad;
    pad.connected = true;
    // A full push to one side, held over both frames below. The index goes from 2 to 1 and not on
    // to 0, so holding the stick does not repeat.
    pad.steer = -1;
    run->rt.input().SetGamepad(pad);
    run->Frame();
    run->Frame();
    EXPECT_EQ(selection().selectedVehicle, 1);

    // An index set from outside at either end of the int range moves nowhere and stores nothing.
    for (int32_t far : {INT32_MAX, INT32_MIN}) {
        // One step beyond either value would overflow a signed integer, which is undefined in C++,
        // so the functions must turn the index down before they do arithmetic on it.
        selection().selectedVehicle = far;
        selection().RightArrowButtonFunction();
        selection().LeftArrowButtonFunction();
        selection().Next();
        EXPECT_EQ(selection().selectedVehicle, far);
    }
}

TEST_F(Shop, TheStatBarsSlideFromTheLastVehiclesValues) {
    Open(0);
    // Long enough for the opening slide to finish. The fill starts at scale 0 in the scene and
    // ends at Alpha's Bar1 of 20 out of 100, which is 0.2.
    run->Run(1.6);
    SceneObject& fill = run->Object("VehicleSelection/Detail/Bar1/Fill");
    EXPECT_FLOAT_EQ(fill.localScale().x, 0.2f);
    Browse(2);  // Bar1 60, by way of Bravo's 90
    // After a tenth of a second the slide is under way and above Alpha's 0.2. At the end it must
    // rest on Charlie's 60 / 100 = 0.6: the slide begun for Bravo on the way must not pull it to
    // 0.9.
    run->Run(0.1);
    EXPECT_GT(fill.localScale().x, 0.2f);
    run->Run(1.5);
    EXPECT_FLOAT_EQ(fill.localScale().x, 0.6f);
}

TEST_F(Shop, TheBuyButtonNeedsMoreCashThanThePriceAndTheConfirmedPurchaseAsMuch) {
    struct Case {
        int32_t cash;
        bool buyButton;
    };
    // The cases lie around Bravo's price of 1000. With 999 neither way of buying works, with 1000
    // only the confirmed one does, and with 1001 the Buy button does too.
    for (Case c : {Case{999, false}, Case{1000, false}, Case{1001, true}}) {
        SCOPED_TRACE(c.cash);
        Open(c.cash);
        Browse(1);  // Bravo, 1000
        EXPECT_EQ(run->Active("VehicleSelection/Buy"), c.buyButton);
        // Called even when the button is hidden, so BuyVehicle has to compare the cash itself and
        // not rely on the button being out of sight.
        selection().BuyVehicle();
        if (c.buyButton) {
            EXPECT_EQ(run->Logged("Purchased"), 1);
            EXPECT_EQ(Pref("Cash"), 1);
            EXPECT_FALSE(run->Vehicle(1).info.VehicleLocked);
            EXPECT_FALSE(run->Active("VehicleSelection/Lock"));
            EXPECT_FALSE(run->Active("VehicleSelection/Buy"));
            // Read while the run is still open: the purchase itself writes the file, not the end
            // of the game.
            EXPECT_FALSE(StoredRecords(folder())[1].VehicleLocked);
            continue;
        }
        EXPECT_EQ(run->Logged("Purchased"), 0);
        EXPECT_EQ(Pref("Cash"), c.cash);
        EXPECT_TRUE(run->Vehicle(1).info.VehicleLocked);

        // Acts on the vehicle now on view, which Browse made Bravo, and asks for confirmation
        // where BuyVehicle buys at once.
        run->Get<ShownVehicleActions>("VehicleSelection").Unlock();
        if (c.cash < 1000) {
            EXPECT_EQ(OpenWindows(), std::vector<std::string>{"NoCash"});
            // A request refused for lack of cash must not stay behind as pending, or this call
            // would carry it out.
            unlock().UnlockVehicleConfirmed();  // nothing is waiting
            EXPECT_TRUE(run->Vehicle(1).info.VehicleLocked);
            continue;
        }
        EXPECT_EQ(OpenWindows(), std::vector<std::string>{"ConfirmBuy"});
        EXPECT_TRUE(run->Vehicle(1).info.VehicleLocked);  // only once confirmed
        unlock().UnlockVehicleConfirmed();
        EXPECT_EQ(Pref("Cash"), 0);
        // No frame has run since the confirmation, so the label has to be updated by the purchase
        // itself.
        EXPECT_EQ(run->TextAt("VehicleSelection/Cash"), "0");
        EXPECT_FALSE(run->Vehicle(1).info.VehicleLocked);
        EXPECT_FALSE(run->Active("VehicleSelection/Lock"));
        EXPECT_FALSE(StoredRecords(folder())[1].VehicleLocked);
        // An unlocked vehicle asks nothing more.
        run->Object("ConfirmBuy").SetActive(false);
        // The window was closed by hand just before, so it would show here if this call opened it
        // again.
        unlock().UnlockVehicle(&run->Vehicle(1));
        EXPECT_TRUE(OpenWindows().empty());
    }
}

// The screen's economy loads the stored cash before the screen first compares it with a price.
TEST_F(Shop, TheFirstViewOfALockedVehicleComparesItsPriceWithTheStoredCash) {
    std::string scene = kShopScene;
    // 20 is the length of the text being replaced. The search must match the spacing in kShopScene
    // exactly; if it finds nothing, replace throws out_of_range.
    scene.replace(scene.find("\"selectedVehicle\": 0"), 20, "\"selectedVehicle\": 1");
    // Built directly because Open always uses the unchanged scene. `run` stays null in this test,
    // so everything has to be read through `opened`.
    ShopRun opened(folder(), scene, [](PrefStore& prefs) { prefs.SetInt("Cash", 1001); });
    EXPECT_EQ(opened.Get<VehicleSelection>("VehicleSelection").selectedVehicle, 1);
    EXPECT_TRUE(opened.Active("VehicleSelection/Lock"));
    // The button needs 1001 > 1000. If the screen had compared before the economy loaded, the cash
    // would not yet be the stored 1001 and the button would be missing.
    EXPECT_TRUE(opened.Active("VehicleSelection/Buy"));
}

TEST_F(Shop, UpgradesCostGoldAndStopAfterTheFourth) {
    Open(0, 50);
    VehicleData& alpha = run->Vehicle(0);  // unlocked, 50 gold an upgrade
    // Set by hand to reach the last upgrade without paying for the first three. Only one is bought
    // here, for 50 gold out of 50, so having exactly the price is enough.
    alpha.info.UpgradeNo = 3;
    run->Get<ShownVehicleActions>("VehicleSelection").Upgrade();
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"ConfirmUpgrade"});
    upgrade().UpgradeVehicleConfirmed();
    EXPECT_EQ(Pref("Gold"), 0);
    EXPECT_EQ(alpha.info.UpgradeNo, 4);
    // One upgrade lifts Bar1 from 20 to 40, and the bar then slides to 40 / 100 = 0.4.
    EXPECT_EQ(alpha.info.Bar1, 40);
    EXPECT_EQ(StoredRecords(folder())[0].UpgradeNo, 4);
    EXPECT_EQ(run->TextAt("VehicleSelection/Detail/Upgrades"), "4/4");
    run->Run(1.6);
    EXPECT_FLOAT_EQ(run->Object("VehicleSelection/Detail/Bar1/Fill").localScale().x, 0.4f);

    run->Object("ConfirmUpgrade").SetActive(false);
    economy().AddGold(500);
    // 500 gold easily covers the price of 50, so only the upgrade count can be what stops this.
    upgrade().UpgradeVehicle(&alpha);  // a fifth: nothing at all
    EXPECT_TRUE(OpenWindows().empty());

    alpha.info.UpgradeNo = 0;
    // One more than the 500 gold in hand, so the refusal is about gold and no longer about the
    // count.
    alpha.info.UpgradePrice = 501;
    upgrade().UpgradeVehicle(&alpha);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"NoGold"});
    run->Object("NoGold").SetActive(false);

    Browse(1);  // locked
    // Bravo's upgrade costs 5 and 500 gold is there, so the lock alone decides. The unchanged 500
    // at the end shows that none of the refusals charged anything.
    run->Get<ShownVehicleActions>("VehicleSelection").Upgrade();
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"MustUnlock"});
    EXPECT_EQ(Pref("Gold"), 500);
}

// A confirm button pressed again while its window closes (a double click, Return held down).
TEST_F(Shop, AConfirmationPaysAndChangesOnceHoweverOftenItIsPressed) {
    // Enough cash for Bravo twice over, so a second payment would go through if the first
    // confirmation left the request pending. 2500 - 1000 = 1500 shows that it paid once.
    Open(2500, 500);
    Browse(1);
    run->Get<ShownVehicleActions>("VehicleSelection").Unlock();
    unlock().UnlockVehicleConfirmed();
    unlock().UnlockVehicleConfirmed();
    EXPECT_EQ(Pref("Cash"), 1500);
    EXPECT_FALSE(run->Vehicle(1).info.VehicleLocked);

    run->Vehicle(1).info.UpgradeNo = 3;
    run->Get<ShownVehicleActions>("VehicleSelection").Upgrade();
    upgrade().UpgradeVehicleConfirmed();
    upgrade().UpgradeVehicleConfirmed();
    EXPECT_EQ(run->Vehicle(1).info.UpgradeNo, 4);
    // 500 - 5: the second press took no gold.
    EXPECT_EQ(Pref("Gold"), 495);
    EXPECT_EQ(StoredRecords(folder())[1].UpgradeNo, 4);
}

TEST_F(Shop, GoldCostsAHundredCashAPieceAndTheRemainderInFull) {
    Open(300, 7);
    StoreManager& store = run->Get<StoreManager>("VehicleSelection");
    // 250 / 100 gives 2 gold and the odd 50 buys nothing, yet all 250 is paid: 300 - 250 = 50 cash
    // and 7 + 2 = 9 gold.
    store.BuyGold(250);
    EXPECT_EQ(Pref("Cash"), 50);
    EXPECT_EQ(Pref("Gold"), 9);
    EXPECT_EQ(run->TextAt("VehicleSelection/Gold"), "9");
    EXPECT_TRUE(OpenWindows().empty());

    economy().AddEarning(150);  // 200
    // 200 cash would pay for 2 gold at a hundred each, but the order is for 250 and is refused
    // whole, with both balances left alone.
    store.BuyGold(250);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"NoCash"});
    EXPECT_EQ(Pref("Cash"), 200);
    EXPECT_EQ(Pref("Gold"), 9);
}

TEST_F(Shop, NextTakesOnlyAnUnlockedVehicleIntoPlayAndBackStoresNothing) {
    Open(0);
    // Unlocks Charlie directly on the component, without cash, so that the catalogue has an
    // unlocked vehicle beyond a locked one.
    run->Vehicle(2).UnlockVehicle();
    Browse(1);
    Key(Key::Return);  // locked: nothing
    EXPECT_TRUE(run->Active("VehicleSelection"));
    EXPECT_EQ(Pref("Vehicle"), 0);

    Browse(2);
    Key(Key::Return);
    // Charlie has index 2 and is stored as 3. Preferences count vehicles from 1, which keeps the 0
    // seen above free to mean that none has been chosen.
    EXPECT_EQ(Pref("Vehicle"), 3);
    EXPECT_FALSE(run->Active("VehicleSelection"));
    EXPECT_TRUE(run->Active("LevelSelection"));
    EXPECT_EQ(Shown(), std::vector<int>{3});  // still on the turntable behind the menus

    run->Object("LevelSelection").SetActive(false);
    run->Object("VehicleSelection").SetActive(true);  // level selection's Back
    run->Frame();
    selection().Back();
    EXPECT_TRUE(run->Active("MainMenu"));
    EXPECT_FALSE(run->Active("VehicleSelection"));
    EXPECT_EQ(Pref("Vehicle"), 3);
}

}  // namespace
}  // namespace parkade::test
