// The menu scene's screen switches, the main menu's Return, the mode buttons, the rate-us, name
// and exit windows, and the start-up loader.
#include "engine/services/url_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/exit_windows.h"
#include "game/menus/loading.h"
#include "game/menus/main_menu.h"
#include "game/menus/mode_selection.h"
#include "game/menus/player_name.h"
#include "game/menus/rate_us_dialogue.h"
#include "game/menus/selection_manager.h"
#include "game/shop/vehicle_selection.h"
#include "game/ui/dialogue.h"
#include "game/ui/image_switches.h"
#include "tests/menus/menu_fixture.h"

namespace parkade {
namespace {

// The pointers belong to the scene that the latest Build() loaded. Each Build() points them at new
// objects, so nothing taken from an earlier scene may be used after it.
struct ScreensTest : MenuFixture {
    SceneObject *mainMenu = nullptr, *vehicles = nullptr, *levels = nullptr, *overlay = nullptr;

    void Build() {
        Load([&](Scene& s) {
            mainMenu = &s.CreateObject("Main Menu");
            vehicles = &s.CreateObject("Vehicles");
            levels = &s.CreateObject("Levels");
            overlay = &s.CreateObject("Overlay");
            // All four start hidden, so a screen found open later was opened by the menu code and
            // not by the setup.
            for (SceneObject* o : {mainMenu, vehicles, levels, overlay}) o->SetActive(false);
            auto& m = mainMenu->AddComponent<MainMenu>();
            m.vehicleSelection = vehicles;
            m.loading = overlay;
            auto& c = vehicles->AddComponent<VehicleSelection>();
            c.mainMenu = mainMenu;
            c.levelSelection = levels;
            SceneObject& car = s.CreateObject("Car");
            car.AddComponent<VehicleData>();  // unlocked
            c.Vehicles = {car};
            auto& manager = s.CreateObject("Manager").AddComponent<SelectionManager>();
            // The manager sits on its own object, which stays active while the screens it switches
            // are turned on and off.
            manager.mainMenu = mainMenu;
            manager.vehicleSelection = vehicles;
            manager.levelSelection = levels;
        });
    }
    // Names the open screens in a fixed order, each with a trailing space. Two open at once would
    // give "main vehicles ", so comparing with "main " also proves that the others are closed. The
    // overlay is left out and has to be checked separately.
    std::string On() const {
        std::string on;
        if (mainMenu->activeSelf()) on += "main ";
        if (vehicles->activeSelf()) on += "vehicles ";
        if (levels->activeSelf()) on += "levels ";
        return on;
    }
};

TEST_F(ScreensTest, StateOpensLevelSelectionOnlyOnAnExactMatch) {
    // The row without a state has to stay first: the preferences outlive each Build() and nothing
    // removes "State", so further down it would see the value of the row before it. The last two
    // rows differ from the real name only by case and by a trailing space.
    const struct { const char* state; const char* opens; } cases[] = {
        {nullptr, "main "},
        {"MainMenu", "main "},
        {"LevelSelection", "levels "},
        {"levelselection", "main "},
        {"LevelSelection ", "main "},
    };
    for (const auto& c : cases) {
        if (c.state) prefs().SetString("State", c.state);
        Build();
        Frame();
        EXPECT_EQ(On(), c.opens) << (c.state ? c.state : "(missing)");
        EXPECT_EQ(prefs().GetString("State"), c.state ? c.state : "") << "not written back";
    }
}

TEST_F(ScreensTest, WithoutAnAdsObjectTheScreensStillSwitch) {
    Build();
    Frame();
    auto& manager = *rt.activeScene()->FindPath("Manager")->GetComponent<SelectionManager>();
    manager.showVehicleSelection();
    EXPECT_EQ(On(), "vehicles ");
    manager.showLevelSelection();
    EXPECT_EQ(On(), "levels ");
    manager.showMainMenu();
    EXPECT_EQ(On(), "main ");
}

TEST_F(ScreensTest, OnePressOfReturnMovesOneScreenOnly) {
    Build();
    Frame();
    ASSERT_EQ(On(), "main ");
    EXPECT_EQ(events->events, std::vector<std::string>{"Main Menu"});
    // The fixture's Key() hides the enum's name inside the tests, but a name before :: is looked
    // up among types and namespaces only, so Key::Return still finds the enum.
    Key(Key::Return, true);
    Frame();
    EXPECT_EQ(On(), "vehicles ") << "the vehicle screen must not take the same press";
    EXPECT_TRUE(overlay->activeSelf());
    // Neither the release nor the idle frames after it may count as another press; only the fresh
    // Tap below moves on to the levels.
    Key(Key::Return, false);
    Frames(3);
    EXPECT_EQ(On(), "vehicles ");
    Tap(Key::Return);
    EXPECT_EQ(On(), "levels ");
    // The only car has index 0 and is stored as 1, so the preference counts vehicles from one.
    EXPECT_EQ(prefs().GetInt("Vehicle"), 1);
}

struct ModeTest : MenuFixture {
    // The order is shared by the names in Build(), the three assignments to ModeSelection and the
    // text Marked() returns; change them together.
    Ref<SceneObject> buttons[3];  // Snow, Night, Nature
    void Build() {
        Load([&](Scene& s) {
            auto& m = s.CreateObject("Modes").AddComponent<ModeSelection>();
            const char* names[] = {"Snow", "Night", "Nature"};
            for (int i = 0; i < 3; ++i) {
                SceneObject& b = s.CreateObject(names[i]);
                b.AddComponent<Image>().SetSprite("card");
                // The first image equals the sprite set above, so a button starts unmarked;
                // "chosen" is the one Marked() looks for.
                b.AddComponent<ChangeImageOnClick>().Images = {SpriteName{"card"}, SpriteName{"chosen"}};
                buttons[i] = b;
            }
            m.SnowButton = buttons[0];
            m.NightButton = buttons[1];
            m.NatureButton = buttons[2];
        });
        Frame();
    }
    // Joins the names of all marked buttons without a separator, so two marked at once would give
    // "SnowNight" and match no row, while none gives an empty string.
    std::string Marked() {
        std::string m;
        for (auto& b : buttons)
            if (b->GetComponent<Image>()->sprite().name == "chosen") m += b->name();
        return m;
    }
};

TEST_F(ModeTest, TheStoredModeIsMarkedAndAMissingOneBecomesNature) {
    // The missing mode comes first because later rows leave "Mode" stored. Only a missing value is
    // replaced: "snow" and "Lava" match no button, stay stored as they are and mark nothing.
    const struct { const char* stored; const char* after; const char* marked; } cases[] = {
        {nullptr, "Nature", "Nature"},
        {"Snow", "Snow", "Snow"},
        {"Night", "Night", "Night"},
        {"snow", "snow", ""},
        {"Lava", "Lava", ""},
    };
    for (const auto& c : cases) {
        if (c.stored) prefs().SetString("Mode", c.stored);
        Build();
        EXPECT_EQ(prefs().GetString("Mode"), c.after);
        EXPECT_EQ(Marked(), c.marked) << (c.stored ? c.stored : "(missing)");
    }
    rt.activeScene()->FindPath("Modes")->GetComponent<ModeSelection>()->Mode("Night");
    EXPECT_EQ(prefs().GetString("Mode"), "Night");
}

struct WindowsTest : MenuFixture {
    SceneObject* rateWindow = nullptr;
    SceneObject* nameWindow = nullptr;
    SceneObject* exitWindow = nullptr;
    RateUsDialogue* rate = nullptr;
    PlayerName* name = nullptr;
    Text* label = nullptr;
    InputField* field = nullptr;
    std::vector<std::vector<std::string>> spawned;

    WindowsTest() {
        // Stands in for starting a program: it records the arguments and reports success, so no
        // browser opens and the tests can compare the exact calls.
        rt.GetService<UrlOpener>().spawn = [this](const std::string&, const std::vector<std::string>& args,
                                                  std::string&) {
            spawned.push_back(args);
            return true;
        };
    }
    // Puts just one of the two exit components on the menu, since both react to Escape and would
    // open the same window.
    void Build(bool exitOnRelease = true) {
        Load([&](Scene& s) {
            SceneObject& menu = s.CreateObject("Menu");
            rateWindow = &s.CreateObject("Rate");
            rateWindow->SetActive(false);
            rate = &menu.AddComponent<RateUsDialogue>();
            rate->dialogue = rateWindow;
            rate->storePageUrl = "https://example.com/store?id=parkade";
            rate->privacyPolicyUrl = "https://example.com/privacy";
            nameWindow = &s.CreateObject("Name");
            nameWindow->SetActive(false);
            nameWindow->AddComponent<Dialogue>();
            name = &menu.AddComponent<PlayerName>();
            name->PlayerNameDialogue = nameWindow;
            label = &s.CreateObject("Label").AddComponent<Text>();
            name->playerNameText = label;
            field = &s.CreateObject("Field").AddComponent<InputField>();
            name->nameInputField = field;
            exitWindow = &s.CreateObject("Exit");
            exitWindow->SetActive(false);
            exitWindow->AddComponent<Dialogue>();
            if (exitOnRelease)
                menu.AddComponent<ExitDialogue>().Dialogue = exitWindow;
            else
                menu.AddComponent<ExitGame>().ExitDialogue = exitWindow;
        });
        Frame();
        Run(0.2);  // the name window's close, when it closes
    }
};

TEST_F(WindowsTest, RateUsIsOfferedFromLevelFourUntilThePlayerRates) {
    // Levels 3 and 4 are the two sides of the limit, 12 shows that the offer does not lapse later,
    // and 4 with RateUs at 1 shows that having rated outweighs the level.
    const struct { int level, rateUs; bool opens; } cases[] = {
        {0, 0, false}, {3, 0, false}, {4, 0, true}, {4, 1, false}, {12, 0, true},
    };
    for (const auto& c : cases) {
        prefs().SetInt("Level", c.level);
        prefs().SetInt("RateUs", c.rateUs);
        Build();
        EXPECT_EQ(rateWindow->activeSelf(), c.opens) << c.level << "/" << c.rateUs;
    }
    prefs().SetInt("Level", 4);
    prefs().SetInt("RateUs", 0);
    Build();
    // Declining closes the window but stores nothing, which is why the next Build() offers it
    // again.
    rate->NotNow();
    EXPECT_FALSE(rateWindow->activeSelf());
    EXPECT_EQ(prefs().GetInt("RateUs"), 0);
    Build();
    EXPECT_TRUE(rateWindow->activeSelf()) << "offered again on the next load";
    rate->RateUS();
    EXPECT_TRUE(rateWindow->activeSelf()) << "RateUS leaves closing to the window's buttons";
    EXPECT_EQ(prefs().GetInt("RateUs"), 1);
    rate->ShowPrivacyPolicy();
    // The whole list is compared, so this also proves that NotNow() and the earlier loads opened
    // no address. Each address is passed as an argument of its own.
    EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{
                           {"xdg-open", "https://example.com/store?id=parkade"},
                           {"xdg-open", "https://example.com/privacy"}}));
    Build();
    EXPECT_FALSE(rateWindow->activeSelf());
}

TEST_F(WindowsTest, AnAddressThatIsRefusedIsLoggedAndRatingStillCounts) {
    Build();
    // Replaced after Build(), which would set the ordinary address again. The refusal comes before
    // spawn is called, so the list stays empty, yet RateUs is still set.
    rate->storePageUrl = "https://example.com/$(reboot)";
    rate->RateUS();
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(prefs().GetInt("RateUs"), 1);
    // Stops the test here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(log->lines.empty());
    EXPECT_NE(log->lines.back().find("Address not opened"), std::string::npos);
}

TEST_F(WindowsTest, TheNameWindowOpensUntilANameIsStoredEvenAnEmptyOneIsKept) {
    Build();
    EXPECT_TRUE(nameWindow->activeSelf());
    field->SetText("Ada");
    name->EnterName();
    EXPECT_EQ(prefs().GetString("PlayerName"), "Ada");
    EXPECT_EQ(label->text(), "Ada");
    EXPECT_TRUE(nameWindow->activeSelf()) << "closing is the window's own buttons' job";

    // The label is a new object after this load, so "Ada" on it can only have come from the stored
    // name.
    Build();
    EXPECT_FALSE(nameWindow->activeSelf());
    EXPECT_EQ(label->text(), "Ada");

    // An empty name overwrites "Ada" in the store, and the next load then asks again, just as it
    // does when no name was ever stored.
    field->SetText("");
    name->EnterName();
    EXPECT_EQ(prefs().GetString("PlayerName"), "");
    Build();
    EXPECT_TRUE(nameWindow->activeSelf());
}

TEST_F(WindowsTest, ExitDialogueOpensOnReleaseExitGameOnPress) {
    Build(true);
    Key(Key::Escape, true);
    Frames(5);
    EXPECT_FALSE(exitWindow->activeSelf()) << "nothing while the key is held";
    Key(Key::Escape, false);
    Frame();
    EXPECT_TRUE(exitWindow->activeSelf());

    // Escape was released above, so the next key down is a new press for ExitGame, which answers
    // it within that one frame.
    Build(false);
    Key(Key::Escape, true);
    Frame();
    EXPECT_TRUE(exitWindow->activeSelf());
    // Exit() only raises the runtime's quit request, so the test carries on and can read it.
    rt.activeScene()->FindPath("Menu")->GetComponent<ExitGame>()->Exit();
    EXPECT_TRUE(rt.quitRequested());
}

TEST(LoadBar, EngineProgressIsStretchedSoPointNineIsFull) {
    // The bar is the engine's progress divided by 0.9 and kept within 0 and 1: 0.45 gives 0.5,
    // 0.95 would give about 1.06 and is cut to 1, and -1 becomes 0.
    const struct { float engine, bar; } cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {0.95f, 1}, {1, 1}, {-1, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LoadBarValue(c.engine), c.bar) << c.engine;
}

struct LoaderTest : MenuFixture {
    // A Ref tests false once its slider is gone with the loading scene, so the test can tell when
    // the menu has replaced it.
    Ref<Slider> bar;
    void Build() {
        Load([&](Scene& s) {
            SceneObject& holder = s.CreateObject("Holder");
            auto& loader = holder.AddComponent<LevelLoader>();
            bar = s.CreateObject("Bar").AddComponent<Slider>();
            auto& loading = s.CreateObject("Loading").AddComponent<Loading>();
            loading.levelLoader = loader;
            loading.slider = bar;
        });
    }
};

TEST_F(LoaderTest, LoadsTheMenuInTheBackgroundWhileTheBarFills) {
    // A menu big enough to take several steps to build.
    rt.scenes().Add("Selection", BuiltScene([](Scene& s) {
        for (int i = 0; i < 400; ++i) s.CreateObject("Object " + std::to_string(i));
    }));
    Build();
    std::vector<float> values;
    // Ends when the slider disappears with its scene. The limit of 200 frames keeps a load that
    // never finishes from hanging the test; the scene name check below then fails instead.
    for (int i = 0; i < 200 && bar; ++i) {
        Frame();
        // Asked again because the frame just run may have swapped the scene and destroyed the
        // slider.
        if (bar) values.push_back(bar->value());
    }
    EXPECT_EQ(prefs().GetString("State"), "MainMenu");
    EXPECT_EQ(rt.activeSceneName(), "Selection");
    // Equal neighbours are allowed, since progress may stand still for a frame; only a step
    // backwards fails.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
}

TEST_F(LoaderTest, AMenuThatCannotLoadLeavesTheLoadingScreenUp) {
    Build();  // no "Selection" here
    Frames(3);
    EXPECT_NE(rt.activeSceneName(), "Selection");
    ASSERT_FALSE(log->lines.empty());
    // The last log line has to name the scene that could not be loaded.
    EXPECT_NE(log->lines.back().find("Selection"), std::string::npos);
}

}  // namespace
}  // namespace parkade
