// The shipped start-up and "Selection" scenes as the game hosts them: the first run, the whole
// menu used with keys and a controller alone, the level locks on the real buttons, and the shop's
// layout at every window shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/game_host.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/services/ad_networks.h"
#include "game/ads/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/game_level.h"
#include "game/menus/level.h"
#include "game/menus/level_best.h"
#include "game/menus/menu_focus.h"
#include "game/menus/turntable.h"
#include "game/replay/attempt_recorder.h"
#include "game/shop/vehicle_selection.h"
#include "game/ui/dialogue.h"
#include "tests/ui/window_shapes.h"

namespace parkade {
namespace {

struct SelectionSceneTest : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<GameHost> host;

    // The ad networks never fill unless a test asks: nothing covers the menus.
    explicit SelectionSceneTest(AdMode ads = AdMode::NoFill) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("parkade_menus_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        HostConfig config;
        config.dataDir = dataDir;
        config.inMemoryPrefs = true;
        config.capture = true;
        config.adMode = ads;
        host = std::make_unique<GameHost>(std::move(config));
    }
    ~SelectionSceneTest() override {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    Runtime& rt() { return host->runtime(); }
    PrefStore& prefs() { return rt().prefs(); }
    void Frame() { rt().RunFrame(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    SceneObject* Find(std::string_view path) { return rt().activeScene()->FindPath(path); }
    bool On(std::string_view path) {
        SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    void Tap(Key k) {
        rt().input().QueueKey(k, true);
        Frame();
        rt().input().QueueKey(k, false);
        Frame();
    }
    void Pad(GamepadState pad) {
        pad.connected = true;
        rt().input().SetGamepad(pad);
        Frame();
        rt().input().SetGamepad(GamepadState{true});
        Frame();
    }
    std::string Focused() {
        Selectable* s = Find("Menu")->GetComponent<MenuFocus>()->focused();
        return s ? s->object().name() : std::string("(none)");
    }
    std::string Screen() {
        for (const char* s : {"Menu/Main Menu", "Menu/Vehicle Selection", "Menu/Level Selection"})
            if (On(s)) return s + 5;
        return "(none)";
    }
    // As after the first run's settings window was closed (the settings' own tests open it).
    void OpenMenu() {
        prefs().SetInt("ShowSettingDialogue", 1);
        ASSERT_TRUE(rt().LoadSceneNow("Selection"));
        Frames(2);
    }
};

TEST_F(SelectionSceneTest, FirstRunLoadsTheMenuBehindTheBarAndAsksForTheName) {
    ASSERT_EQ(rt().scenes().StartupScene(), "Start Up");
    ASSERT_TRUE(rt().LoadSceneNow("Start Up"));
    Ref<Slider> bar = Find("Start Up/Loading Screen/Bar")->GetComponent<Slider>();
    std::vector<float> seen;
    for (int i = 0; i < 600 && rt().activeSceneName() != "Selection"; ++i) {
        Frame();
        if (bar) seen.push_back(bar->value());
    }
    ASSERT_EQ(rt().activeSceneName(), "Selection");
    ASSERT_GE(seen.size(), 3u) << "the menu should load over several frames";
    EXPECT_GT(seen[seen.size() / 2], 0);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    Frames(2);
    EXPECT_EQ(prefs().GetString("State"), "MainMenu");
    EXPECT_EQ(Screen(), "Main Menu");
    EXPECT_TRUE(On("Menu/Name Window"));
    EXPECT_FALSE(On("Menu/Rate Us Window"));
    EXPECT_EQ(prefs().GetString("Mode"), "Nature");
    EXPECT_EQ(Find("Menu/Main Menu/Modes/Nature")->GetComponent<Image>()->sprite().name, "mode_card_on");
    EXPECT_EQ(Find("Menu/Main Menu/Modes/Snow")->GetComponent<Image>()->sprite().name, "mode_card");
}

// The showroom's vehicle turns while the player is about and rests when nobody is, so a menu left
// open stops changing (and drawing); the next key sets it turning again.
TEST_F(SelectionSceneTest, TheShowroomRestsWhenNobodyIsThereAndTurnsAgainOnAKey) {
    prefs().SetString("PlayerName", "Kim");
    OpenMenu();
    Turntable* table = nullptr;
    rt().activeScene()->ForEachObject([&table](SceneObject& o) {
        if (!table) table = o.GetComponent<Turntable>();
    });
    ASSERT_NE(table, nullptr);
    const Quat start = table->object().localRotation();
    Frames(60);
    EXPECT_NE(table->object().localRotation(), start);  // turning
    Frames(static_cast<int>(table->restAfterSeconds * 60));
    ASSERT_TRUE(table->resting());
    const Quat rested = table->object().localRotation();
    Frames(120);
    EXPECT_EQ(table->object().localRotation(), rested);
    Tap(Key::Left);
    Frames(30);
    EXPECT_FALSE(table->resting());
    EXPECT_NE(table->object().localRotation(), rested);
}

TEST_F(SelectionSceneTest, TheNameIsTypedAndConfirmedWithKeysWithoutLeavingTheMainMenu) {
    OpenMenu();
    EXPECT_EQ(Focused(), "Field");
    Tap(Key::Return);  // starts the edit
    rt().input().QueueText("Kim");
    Frame();
    Tap(Key::Return);  // ends it; the main menu must not take this press
    EXPECT_EQ(Screen(), "Main Menu");
    EXPECT_TRUE(On("Menu/Name Window"));
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "OK");
    Tap(Key::Return);
    Frames(10);
    EXPECT_EQ(prefs().GetString("PlayerName"), "Kim");
    EXPECT_FALSE(On("Menu/Name Window"));
    EXPECT_EQ(Find("Menu/Main Menu/Player/Name")->GetComponent<Text>()->text(), "Kim");
    EXPECT_EQ(Screen(), "Main Menu");
}

TEST_F(SelectionSceneTest, EveryScreenWorksWithKeysAlone) {
    prefs().SetString("PlayerName", "Kim");
    OpenMenu();
    EXPECT_EQ(Focused(), "Play");
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "Settings");
    Tap(Key::Up);
    Tap(Key::Return);
    EXPECT_EQ(Screen(), "Vehicle Selection");
    EXPECT_EQ(Focused(), "Select");
    Tap(Key::Right);  // browses on this screen
    EXPECT_EQ(Find("Menu/Vehicle Selection")->GetComponent<VehicleSelection>()->selectedVehicle, 1);
    EXPECT_EQ(Find("Menu/Vehicle Selection/Detail/Name")->GetComponent<Text>()->text(), "SUV");
    EXPECT_EQ(Focused(), "Select");
    Tap(Key::Return);  // the SUV is locked on a fresh catalogue
    EXPECT_EQ(Screen(), "Vehicle Selection");
    Tap(Key::Left);
    Tap(Key::Return);
    EXPECT_EQ(Screen(), "Level Selection");
    EXPECT_EQ(prefs().GetInt("Vehicle"), 1);
    EXPECT_EQ(Focused(), "Level 1");
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "Level 2");
    Tap(Key::Return);  // locked on a fresh store
    EXPECT_TRUE(On("Menu/Level Locked Window"));
    EXPECT_EQ(Focused(), "OK");
    Tap(Key::Escape);
    Frames(10);
    EXPECT_FALSE(On("Menu/Level Locked Window"));
    EXPECT_EQ(Focused(), "Level 2") << "the focus comes back to where it was";
    Tap(Key::Escape);
    EXPECT_EQ(Screen(), "Vehicle Selection");
    Tap(Key::Escape);
    EXPECT_EQ(Screen(), "Main Menu");

    // On the main menu Escape opens the exit window as it is released; there it closes it.
    rt().input().QueueKey(Key::Escape, true);
    Frame();
    EXPECT_FALSE(On("Menu/Exit Window"));
    rt().input().QueueKey(Key::Escape, false);
    Frame();
    EXPECT_TRUE(On("Menu/Exit Window"));
    EXPECT_EQ(Focused(), "Stay");
    Tap(Key::Escape);
    Frames(10);
    EXPECT_FALSE(On("Menu/Exit Window")) << "the release must not open it again";
    EXPECT_FALSE(rt().quitRequested());
}

// The shop on a bought vehicle and on a locked one, from square to ultra-wide: every panel and
// button on the screen, none over another. On a square window its corners' panels used to meet.
TEST_F(SelectionSceneTest, TheShopsPanelsAndButtonsKeepApartAtEveryShape) {
    prefs().SetString("PlayerName", "Kim");
    const char* parts[] = {"Cash", "Gold",    "Detail",     "Left", "Right", "Lock",
                           "Buy",  "Upgrade", "Gold Packs", "Back", "Select"};
    for (const WindowShape& shape : kSquareToUltraWide) {
        SCOPED_TRACE(shape.name());
        rt().input().SetScreenSize(shape.width, shape.height);
        OpenMenu();
        Tap(Key::Return);
        ASSERT_EQ(Screen(), "Vehicle Selection");
        for (int vehicle = 0; vehicle < 2; ++vehicle) {
            if (vehicle > 0) Tap(Key::Right);  // the SUV, locked on a fresh catalogue
            std::vector<std::pair<std::string, ScreenRect>> shown;
            for (const char* part : parts) {
                const std::string path = std::string("Menu/Vehicle Selection/") + part;
                if (!On(path)) continue;
                const ScreenRect r = Find(path)->GetComponent<RectTransform>()->screenRect();
                EXPECT_TRUE(OnScreen(r, shape)) << part;
                shown.emplace_back(part, r);
            }
            EXPECT_GE(shown.size(), 8u);
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                        << shown[i].first << " / " << shown[j].first;
        }
    }
}

TEST_F(SelectionSceneTest, AfterAPointerPressReturnIsTheScreensOwnButNeverPassesAWindow) {
    OpenMenu();  // first run: the name window is open
    auto click = [&](Vec2 at) {
        rt().input().QueuePointer(kMousePointerId, at, true);
        Frame();
        rt().input().QueuePointer(kMousePointerId, at, false);
        Frame();
    };
    click({5, 5});  // on the window's shade: nothing there takes it
    Tap(Key::Return);
    EXPECT_EQ(Screen(), "Main Menu") << "the key went past the name window";
    EXPECT_TRUE(On("Menu/Name Window"));
    Find("Menu/Name Window")->GetComponent<Dialogue>()->HideDialogue();
    Frames(10);

    click({5, 5});
    EXPECT_FALSE(On("Menu/Focus")) << "a pointer press hides the highlight";
    Tap(Key::Return);  // the main menu's own Return
    EXPECT_EQ(Screen(), "Vehicle Selection");
    EXPECT_TRUE(On("Menu/Focus"));
}

TEST_F(SelectionSceneTest, AModeCardMarksItselfAloneAndTheShowroomFollows) {
    prefs().SetString("PlayerName", "Kim");
    OpenMenu();
    EXPECT_EQ(CurrentSky(rt()).name, "SkyNature");
    auto card = [&](const char* name) {
        return Find(std::string("Menu/Main Menu/Modes/") + name)->GetComponent<Image>()->sprite().name;
    };
    for (const char* mode : {"Snow", "Night", "Night", "Nature"}) {
        Find(std::string("Menu/Main Menu/Modes/") + mode)->GetComponent<Button>()->Press();
        EXPECT_EQ(prefs().GetString("Mode"), mode);
        for (const char* other : {"Nature", "Snow", "Night"})
            EXPECT_EQ(card(other), std::string(other) == mode ? "mode_card_on" : "mode_card") << mode;
        EXPECT_EQ(CurrentSky(rt()).name, std::string("Sky") + mode);
    }
}

TEST_F(SelectionSceneTest, AControllerAloneReachesALevel) {
    prefs().SetString("PlayerName", "Kim");
    OpenMenu();
    GamepadState a;
    a.confirmWentDown = true;
    Pad(a);
    EXPECT_EQ(Screen(), "Vehicle Selection");
    GamepadState right;
    right.navigateX = 1;
    Pad(right);
    Pad(right);
    auto& shop = *Find("Menu/Vehicle Selection")->GetComponent<VehicleSelection>();
    EXPECT_EQ(shop.selectedVehicle, 2);
    GamepadState b;
    b.backWentDown = true;
    Pad(b);
    EXPECT_EQ(Screen(), "Main Menu");
    Pad(a);
    EXPECT_EQ(shop.selectedVehicle, 2) << "the screen keeps the vehicle it showed";
    Pad(a);  // locked: nothing
    EXPECT_EQ(Screen(), "Vehicle Selection");
    GamepadState left;
    left.navigateX = -1;
    Pad(left);
    Pad(left);
    Pad(a);
    EXPECT_EQ(Screen(), "Level Selection");
    Pad(a);
    Frame();
    EXPECT_EQ(rt().activeSceneName(), "Game Play");
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(prefs().GetInt("Vehicle"), 1);
}

TEST_F(SelectionSceneTest, LevelSelectionOpensFromTheStateWithTheRightLocksOnBothPages) {
    prefs().SetString("PlayerName", "Kim");
    prefs().SetString("State", "LevelSelection");
    prefs().SetInt("UnlockedLevels", 12);
    OpenMenu();
    EXPECT_EQ(Screen(), "Level Selection");
    EXPECT_TRUE(On("Menu/Level Selection/Pages/Page 1"));
    EXPECT_FALSE(On("Menu/Level Selection/Pages/Page 2"));
    EXPECT_FALSE(On("Menu/Level Selection/Previous Page"));
    for (int n : {1, 10, 11, 12, 13, 20}) {
        const std::string page = n <= 10 ? "Page 1" : "Page 2";
        auto* level = Find("Menu/Level Selection/Pages/" + page + "/Level " + std::to_string(n))
                          ->GetComponent<Level>();
        EXPECT_EQ(level->Locked, n > 12) << n;
        EXPECT_EQ(level->LockImage->activeSelf(), n > 12) << n;
        EXPECT_EQ(level->LevelNoText->text(), std::to_string(n));
    }
    EXPECT_TRUE(On("Menu/Level Selection/Page Dots/Dot 1/On"));
    Find("Menu/Level Selection/Next Page")->GetComponent<Button>()->Press();
    EXPECT_TRUE(On("Menu/Level Selection/Pages/Page 2"));
    EXPECT_FALSE(On("Menu/Level Selection/Next Page"));
    EXPECT_FALSE(On("Menu/Level Selection/Page Dots/Dot 1/On"));
    EXPECT_TRUE(On("Menu/Level Selection/Page Dots/Dot 2/On"));
    EXPECT_EQ(prefs().GetInt("Level 12"), 1);
    EXPECT_EQ(prefs().GetInt("Level 13", -1), -1);
}

// Each tile shows the stars of its level's best run, by the share of the time limit it left: none
// until the level is completed, and none for a file that is not a completed run of that level.
TEST_F(SelectionSceneTest, EachTileShowsTheStarsOfItsBestRun) {
    struct Kept {
        int level;
        RunEnding ending;
        float secondsUsed, timeLeft;
        int fileLevel;  // the level the file says it holds
        int stars;
    };
    const Kept kept[] = {
        {1, RunEnding::Complete, 10, 10, 1, 3},   // half the limit left
        {2, RunEnding::Complete, 10, 9.9f, 2, 2}, // just under half
        {3, RunEnding::Complete, 20, 8, 3, 1},    // under 30 %
        {4, RunEnding::TimeUp, 30, 0, 4, 0},
        {5, RunEnding::Complete, 10, 10, 6, 0},   // another level's run
    };
    const auto folder = host->dataFolder();
    std::filesystem::create_directories(folder / "runs");
    for (const Kept& k : kept) {
        RunRecording run;
        run.level = k.fileLevel;
        run.ending = k.ending;
        run.timeLeft = k.timeLeft;
        run.track.resize(static_cast<size_t>(k.secondsUsed / kTrackInterval + 0.5f) + 1);
        ASSERT_TRUE(SaveRecording(AttemptRecorder::BestRunFile(folder, k.level), run));
    }
    std::ofstream(AttemptRecorder::BestRunFile(folder, 6)) << "damaged";
    prefs().SetString("PlayerName", "Kim");
    prefs().SetString("State", "LevelSelection");
    prefs().SetInt("UnlockedLevels", 8);
    OpenMenu();
    ASSERT_EQ(Screen(), "Level Selection");
    auto stars = [&](int n) {
        const std::string tile = "Menu/Level Selection/Pages/Page 1/Level " + std::to_string(n);
        if (!On(tile + "/Best")) return 0;
        int filled = 0;
        for (int k = 1; k <= 3; ++k)
            filled += Find(tile + "/Best/Star " + std::to_string(k))
                          ->GetComponent<Image>()->sprite().name == "star";
        return filled;
    };
    for (const Kept& k : kept) EXPECT_EQ(stars(k.level), k.stars) << "level " << k.level;
    EXPECT_EQ(stars(6), 0);
    EXPECT_EQ(stars(7), 0);  // never played
}

// The bus is marked too big on the levels whose records say so, and cannot start them; once a
// smaller vehicle is chosen the marks go and the level starts. The tiles' lists are the levels'.
TEST_F(SelectionSceneTest, LevelsTooBigForTheVehicleAreMarkedAndDoNotStart) {
    prefs().SetString("PlayerName", "Kim");
    prefs().SetString("State", "LevelSelection");
    prefs().SetInt("UnlockedLevels", 20);
    prefs().SetInt("Vehicle", 5);
    OpenMenu();
    ASSERT_EQ(Screen(), "Level Selection");
    auto tile = [&](int n) {
        const std::string page = n <= 10 ? "Page 1" : "Page 2";
        return Find("Menu/Level Selection/Pages/" + page + "/Level " + std::to_string(n))
            ->GetComponent<Level>();
    };
    std::map<int, std::vector<int32_t>> tooBig;
    for (int n = 1; n <= 20; ++n) {
        Level* level = tile(n);
        tooBig[n] = level->tooBigFor;
        EXPECT_EQ(level->TooBigImage->activeSelf(), n == 18 || n == 20) << n;
        EXPECT_FALSE(level->Locked) << n;
    }

    Find("Menu/Level Selection/Next Page")->GetComponent<Button>()->Press();
    tile(18)->GetComponent<Button>()->Press();
    Frames(2);
    EXPECT_TRUE(On("Menu/Too Big Window"));
    EXPECT_EQ(rt().activeSceneName(), "Selection");
    EXPECT_NE(prefs().GetInt("Level"), 18);
    Tap(Key::Escape);
    Frames(10);
    EXPECT_FALSE(On("Menu/Too Big Window"));

    Tap(Key::Escape);  // back to the vehicles: another one (the compact, always owned), and the marks go
    ASSERT_EQ(Screen(), "Vehicle Selection");
    for (int i = 0; i < 4; ++i) Tap(Key::Left);
    Tap(Key::Return);
    ASSERT_EQ(Screen(), "Level Selection");
    ASSERT_NE(prefs().GetInt("Vehicle"), 5);
    EXPECT_FALSE(tile(18)->TooBigImage->activeSelf());
    Find("Menu/Level Selection/Next Page")->GetComponent<Button>()->Press();
    tile(18)->GetComponent<Button>()->Press();
    Frame();
    ASSERT_EQ(rt().activeSceneName(), "Game Play");
    EXPECT_EQ(prefs().GetInt("Level"), 18);
    for (int n = 1; n <= 20; ++n) {
        const SceneObject* level = Find("Levels/Level " + std::to_string(n));
        ASSERT_TRUE(level) << n;
        EXPECT_EQ(level->GetComponent<GameLevel>()->tooBigFor, tooBig[n]) << "level " << n;
    }
}

// With filling networks, from the start-up scene: the ads object it brings stays across the
// load, the screens ask for their adverts, and the main menu's video pays.
struct SelectionWithAdsTest : SelectionSceneTest {
    SelectionWithAdsTest() : SelectionSceneTest(AdMode::Fill) {}
    AdStage& stage() { return rt().System<AdNetworks>()->stage(); }
    void RunSeconds(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) Frame();
    }
};

TEST_F(SelectionWithAdsTest, TheMenusAskForTheirAdverts) {
    prefs().SetString("PlayerName", "Kim");
    ASSERT_TRUE(rt().LoadSceneNow("Start Up"));
    for (int i = 0; i < 600 && rt().activeSceneName() != "Selection"; ++i) Frame();
    ASSERT_EQ(rt().activeSceneName(), "Selection");
    RunSeconds(1);
    ASSERT_NE(Ads::instance(rt()), nullptr);
    EXPECT_EQ(rt().persistentScene().FindRoot("Ads"), &Ads::instance(rt())->object());
    EXPECT_EQ(stage().banners().size(), 1u) << "banner one on the main menu";

    // The main menu's video button: the video covers the menu, runs to its end and pays 500,
    // which the menu's cash shows at once.
    Find("Menu/Main Menu/Free Cash")->GetComponent<Button>()->Press();
    Frame();
    ASSERT_TRUE(stage().fullScreenUp());
    EXPECT_EQ(stage().fullScreen()->kind, FullScreenKind::Video);
    RunSeconds(6);
    EXPECT_FALSE(stage().fullScreenUp());
    EXPECT_EQ(prefs().GetInt("Cash"), 500);
    EXPECT_EQ(Find("Menu/Main Menu/Cash/Amount")->GetComponent<Text>()->text(), "500");

    // Back from a level onto level selection: an interstitial first.
    prefs().SetString("State", "LevelSelection");
    ASSERT_TRUE(rt().LoadSceneNow("Selection"));
    Frames(2);
    EXPECT_EQ(Screen(), "Level Selection");
    EXPECT_TRUE(stage().fullScreenUp());
}

}  // namespace
}  // namespace parkade
