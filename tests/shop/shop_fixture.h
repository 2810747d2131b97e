/*
 * Builds a playable shop from text and gives tests ways to drive and inspect it. The ShopRun
 * constructor does the whole start-up in order: component types, log, preferences, services,
 * scene, first frame. After that a test moves time on with Frame or Run and reads objects by path
 * through Object and the helpers built on it. The free functions at the end work on the vehicles
 * file itself, without a runtime, so a test can compare what the game shows with what it has
 * stored in the same folder.
 */
#pragma once
// One run of the game's menu in miniature: a real runtime with the tween service, a captured
// log, the SQLite preference store and a data folder on disk, and a small scene file holding a
// catalogue of three vehicles and the shop screen over it. A test may end a run and start the
// next on the same folder, as a player restarting the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/data/atomic_file.h"
#include "engine/data/data_folder_service.h"
#include "engine/data/sqlite_pref_store.h"
#include "engine/scene_files/scene_file_loader.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "game/shop/register_shop.h"
#include "game/state/register_state.h"
#include "game/state/save_load_vehicles_data.h"
#include "game/state/vehicle_data.h"
#include "game/state/vehicle_records_file.h"
#include "game/ui/register_ui.h"
#include "tests/data/temp_dir.h"

namespace parkade::test {

// Vehicle 1 is unlocked and cheap to upgrade; 2 and 3 are locked, priced 1000 and 800.
inline constexpr const char* kShopScene = R"({"objects": [
  {"name": "Catalogue", "id": "catalogue",
   "components": [{"type": "SaveLoadVehiclesData", "VehiclesParent": "#catalogue"}],
   "children": [
     {"name": "Alpha", "id": "v1", "active": false, "components": [{"type": "VehicleData", "info": {
       "VehicleName": "Alpha", "Layout": "Hatchback", "Drive": "Front", "Engine": "1.2 L",
       "Power": "80 hp", "Torque": "110 Nm", "Gear": "5 manual", "Weight": "1100 kg",
       "Turbo": "No", "Speed": "170 km/h", "Bar1": 20, "Bar2": 30, "Bar3": 40, "Bar4": 50,
       "Bar5": 60, "Price": 0, "VehicleLocked": false, "UpgradeNo": 0, "UpgradePrice": 50}}]},
     {"name": "Bravo", "id": "v2", "active": false, "components": [{"type": "VehicleData", "info": {
       "VehicleName": "Bravo", "Layout": "Pickup", "Drive": "Rear", "Engine": "3.0 L",
       "Power": "200 hp", "Torque": "400 Nm", "Gear": "6 automatic", "Weight": "2100 kg",
       "Turbo": "Yes", "Speed": "180 km/h", "Bar1": 90, "Bar2": 80, "Bar3": 95, "Bar4": 50,
       "Bar5": 100, "Price": 1000, "VehicleLocked": true, "UpgradeNo": 0, "UpgradePrice": 5}}]},
     {"name": "Charlie", "id": "v3", "active": false, "components": [{"type": "VehicleData", "info": {
       "VehicleName": "Charlie", "Layout": "Bus", "Price": 800, "VehicleLocked": true,
       "Bar1": 60, "UpgradePrice": 8}}]}]},
  {"name": "MainMenu", "id": "main", "active": false},
  {"name": "LevelSelection", "id": "levels", "active": false},
  {"name": "VehicleSelection", "id": "screen",
   "components": [
     {"type": "GameEconomy", "EarningText": "#screen/Cash:Text", "GoldText": "#screen/Gold:Text"},
     {"type": "VehicleSelection", "mainMenu": "#main", "levelSelection": "#levels",
      "Vehicles": ["#v1", "#v2", "#v3"], "selectedVehicle": 0,
      "gameEconomy": "#screen:GameEconomy", "vehicleDetail": "#detail:VehicleDetail",
      "leftButton": "#screen/Left", "rightButton": "#screen/Right", "Lock": "#screen/Lock",
      "BuyButton": "#screen/Buy"},
     {"type": "VehicleUnlock", "InsufficentCashDialogue": "#noCash",
      "UnlockVehicleConfirmationDialogue": "#confirmBuy"},
     {"type": "VehicleUpgrade", "InsufficentGoldDialogue": "#noGold",
      "UpgradekVehicleConfirmationDialogue": "#confirmUpgrade",
      "UnlockVehicleDialogue": "#mustUnlock"},
     {"type": "StoreManager", "gameEconomy": "#screen:GameEconomy",
      "InsufficientCashDialogue": "#noCash"},
     {"type": "ShownVehicleActions", "vehicleSelection": "#screen:VehicleSelection",
      "vehicleUnlock": "#screen:VehicleUnlock", "vehicleUpgrade": "#screen:VehicleUpgrade"}],
   "children": [
     {"name": "Cash", "components": [{"type": "Text"}]},
     {"name": "Gold", "components": [{"type": "Text"}]},
     {"name": "Left"}, {"name": "Right"}, {"name": "Lock"}, {"name": "Buy"},
     {"name": "Detail", "id": "detail",
      "components": [{"type": "VehicleDetail", "Layout": "#detail/Layout:Text",
        "Turbo": "#detail/Turbo:Text", "Bar1": "#detail/Bar1:Bar", "Bar5": "#detail/Bar5:Bar",
        "VehicleNameText": "#detail/Name:Text", "VehiclePriceText": "#detail/Price:Text",
        "UpgradeNoText": "#detail/Upgrades:Text"}],
      "children": [
        {"name": "Layout", "components": [{"type": "Text"}]},
        {"name": "Turbo", "components": [{"type": "Text"}]},
        {"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Price", "components": [{"type": "Text"}]},
        {"name": "Upgrades", "components": [{"type": "Text"}]},
        {"name": "Bar1", "id": "bar1", "components": [{"type": "Bar", "Bar1": "#bar1/Fill"}],
         "children": [{"name": "Fill", "transform": {"scale": [0, 1, 1]}}]},
        {"name": "Bar5", "id": "bar5", "components": [{"type": "Bar", "Bar1": "#bar5/Fill"}],
         "children": [{"name": "Fill", "transform": {"scale": [0, 1, 1]}}]}]}]},
  {"name": "NoCash", "id": "noCash", "active": false, "components": [{"type": "Dialogue"}]},
  {"name": "ConfirmBuy", "id": "confirmBuy", "active": false, "components": [{"type": "Dialogue"}]},
  {"name": "NoGold", "id": "noGold", "active": false, "components": [{"type": "Dialogue"}]},
  {"name": "ConfirmUpgrade", "id": "confirmUpgrade", "active": false,
   "components": [{"type": "Dialogue"}]},
  {"name": "MustUnlock", "id": "mustUnlock", "active": false, "components": [{"type": "Dialogue"}]}
]})";

// Lookups throw instead of returning null, so a misspelt path ends the test with that path in the
// message. Anything kept between two runs has to go through the folder, because each ShopRun has
// its own runtime and log.
class ShopRun {
public:
    // Time moves only in steps of this size, so a test always sees the same number of frames,
    // whatever the speed of the machine.
    static constexpr double kFrame = 1.0 / 60;

    // Opens the scene on `folder` and runs its first frame (the catalogue loads, the shop shows
    // vehicle 1). `before` runs on the fresh preference store before that frame.
    explicit ShopRun(const std::filesystem::path& folder, std::string_view scene = kShopScene,
                     const std::function<void(PrefStore&)>& before = {}) {
        // The scene text names its components by type, so the types must be registered before
        // LoadSceneFiles reads it. This happens again for each ShopRun, several times within one
        // test, so registering has to bear repetition.
        RegisterUiComponents();
        RegisterGameStateComponents();
        RegisterGameUiComponents();
        RegisterShopComponents();
        // Attached before the store is opened and the scene is loaded, so that lines written by
        // those steps are captured as well.
        rt.log().AddSink(log);
        // The database lies inside the folder, so a second run on the same folder finds the
        // balances the first one left.
        rt.SetPrefs(OpenSqlitePrefStore(folder / "prefs.sqlite3", rt.log()));
        rt.AddSystem<TweenService>();
        // The same folder that StoredRecords reads. It has to be known before the first frame,
        // when the catalogue loads.
        rt.services().Add<DataFolderService>(folder);
        SceneFileOptions options;
        std::string text(scene);
        // The lambda keeps its own copy of the text, as `scene` is only a view of the caller's
        // string. Any path other than shop.json gives nullopt, so a scene cannot quietly pull in a
        // file from disk.
        options.read = [text](const std::string& path) -> std::optional<std::string> {
            if (path == "shop.json") return text;
            return std::nullopt;
        };
        SceneLoadResult loaded = LoadSceneFiles(rt, "Shop", {"shop.json"}, options);
        // An exception, because the ASSERT macros of GoogleTest return from the function and
        // cannot be used in a constructor.
        if (!loaded.scene) throw std::runtime_error(loaded.error);
        rt.SwitchTo(std::move(loaded.scene));
        // The scene is already current here but has not run a frame. Balances written now are the
        // ones the economy finds when it loads in Frame below; written after that, they would come
        // too late for the first view.
        if (before) before(rt.prefs());
        Frame();
    }

    void Frame() { rt.RunFrame(kFrame); }
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed steps. Run(0.1) should be 6 frames, but
        // six additions of 1/60 may end a hair below 0.1 and would otherwise start a seventh. A
        // time between two steps rounds up, so Run(0.02) gives 2 frames, and zero or less gives
        // none.
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) Frame();
    }

    // Must find switched-off objects too, since Active is asked about windows that are closed.
    SceneObject& Object(std::string_view path) const {
        SceneObject* o = rt.activeScene()->FindPath(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    // A missing object and a missing component throw different messages, which tells a wrong path
    // from a wrong type.
    template <class T>
    T& Get(std::string_view path) const {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component at " + std::string(path));
        return *c;
    }
    // Counts from 0 in the order of the catalogue's children, so Vehicle(1) is Bravo, whose id is
    // v2. The scene has three, so `i` must be 0 to 2.
    VehicleData& Vehicle(size_t i) const {
        return *Object("Catalogue").child(i)->GetComponent<VehicleData>();
    }
    SaveLoadVehiclesData& Catalogue() const { return Get<SaveLoadVehiclesData>("Catalogue"); }
    bool Active(std::string_view path) const { return Object(path).activeSelf(); }
    std::string TextAt(std::string_view path) const { return Get<Text>(path).text(); }

    // Counts whole lines that are equal to `line`, not lines that contain it, over everything
    // logged since this run began.
    int Logged(std::string_view line) const {
        return static_cast<int>(std::count(log->lines.begin(), log->lines.end(), line));
    }

    // Mutable so that the const helpers above can hand out objects and components the tests then
    // change.
    mutable Runtime rt;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

// The records in the folder's vehicles file; fails the test when there are none.
inline std::vector<VehicleInfo> StoredRecords(const std::filesystem::path& folder) {
    // Reads the disk and not the live components, so a change made only in memory does not show up
    // here.
    auto bytes = ReadWholeFile(folder / kVehiclesFileName);
    if (!bytes) {
        ADD_FAILURE() << "no vehicles file";
        return {};
    }
    std::string error;
    auto records = DecodeVehicleRecords(*bytes, error);
    if (!records) ADD_FAILURE() << "the vehicles file does not read back: " << error;
    return records.value_or(std::vector<VehicleInfo>{});
}

// The ASSERT leaves only this function: after a failed write the calling test is marked as failed
// but carries on.
inline void WriteRecords(const std::filesystem::path& folder, std::vector<VehicleInfo> records) {
    ASSERT_TRUE(WriteFileAtomically(folder / kVehiclesFileName, EncodeVehicleRecords(records)));
}

// Fields other than these two keep the defaults of VehicleInfo.
inline VehicleInfo Named(std::string name, bool locked) {
    VehicleInfo v;
    v.VehicleName = std::move(name);
    v.VehicleLocked = locked;
    return v;
}

}  // namespace parkade::test

