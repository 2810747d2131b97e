// Level buttons locked and unlocked from "UnlockedLevels", the level-locked window, and starting
// a level, in both screen variants; and stepping through pages.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menus/level.h"
#include "game/menus/level_selection.h"
#include "game/menus/level_selection_page_type.h"
#include "game/menus/page_navigation.h"
#include "game/ui/dialogue.h"
#include "tests/menus/menu_fixture.h"

namespace parkade {
namespace {

// Adds a level button numbered `n` under `parent`, with its lock picture.
Level& AddLevel(SceneObject& parent, int n) {
    // The name is more than a label: the tests look up each button's stored lock state under
    // "Level Button n".
    SceneObject& b = parent.AddChild("Level Button " + std::to_string(n));
    b.AddComponent<Image>();
    b.AddComponent<Button>();
    auto& level = b.AddComponent<Level>();
    level.LevelNo = n;
    level.LockImage = &b.AddChild("Lock");
    return level;
}

// Hosts the single-list screen. The raw pointers belong to the scene of the latest Build, so a
// test that builds again must read them afresh; pages is set only when Build is asked for pages.
struct ListVariantTest : MenuFixture {
    LevelSelection* screen = nullptr;
    SceneObject* lockWindow = nullptr;
    SceneObject* buttons = nullptr;
    PageController* pages = nullptr;

    // Loads a scene with `count` buttons and runs one frame so the screen can set itself up.
    // Stored values such as "UnlockedLevels" have to be written before this call, because they
    // decide the locks.
    void Build(int count, bool withPages = false) {
        Load([&](Scene& s) {
            SceneObject& root = s.CreateObject("Level Selection");
            lockWindow = &s.CreateObject("Locked");
            // Starts hidden, so finding it active later proves that a locked choice opened it.
            lockWindow->SetActive(false);
            auto& d = lockWindow->AddComponent<Dialogue>();
            buttons = &root.AddChild("Buttons");
            screen = &root.AddComponent<LevelSelection>();
            screen->LevelsParent = buttons;
            screen->LevelLockDiaogue = d;
            // Each button also gets a link back to the screen, since a click on a level is
            // answered there, with knowledge of the other buttons and the pages.
            for (int i = 1; i <= count; ++i) AddLevel(*buttons, i).levelSelection = *screen;
            if (withPages) {
                SceneObject& p = s.CreateObject("Pages");
                for (int i = 0; i < count; ++i) p.AddChild("Page " + std::to_string(i));
                pages = &p.AddComponent<PageController>();
                screen->pageController = *pages;
            }
        });
        Frame();
    }
    // Levels count from 1 and children from 0, so LevelAt(2) reads child 1. `n` must lie between 1
    // and the number of buttons.
    Level& LevelAt(int n) { return *buttons->child(static_cast<size_t>(n - 1))->GetComponent<Level>(); }
    // One letter per button in child order, 'L' for locked: with 3 of 5 levels unlocked it gives
    // "---LL".
    std::string Locks() {
        std::string s;
        for (size_t i = 0; i < buttons->childCount(); ++i)
            s += buttons->child(i)->GetComponent<Level>()->Locked ? 'L' : '-';
        return s;
    }
};

TEST_F(ListVariantTest, UnlockedLevelsDecideTheLocks) {
    // A stored 0 is raised to 1, so the first level is open in every case. A stored 12 with only
    // 10 buttons opens them all and is kept as 12, not cut down to the button count.
    const struct { int stored; int buttons; const char* locks; int after; } cases[] = {
        {0, 5, "-LLLL", 1},
        {1, 5, "-LLLL", 1},
        {3, 5, "---LL", 3},
        {12, 10, "----------", 12},
    };
    for (const auto& c : cases) {
        prefs().SetInt("UnlockedLevels", c.stored);
        Build(c.buttons);
        EXPECT_EQ(Locks(), c.locks) << c.stored;
        EXPECT_EQ(prefs().GetInt("UnlockedLevels"), c.after);
        EXPECT_EQ(buttons->child(0)->FindChild("Lock")->activeSelf(), false);
    }
    EXPECT_EQ(events->events.front(), "Level Selection");
}

TEST_F(ListVariantTest, UnlockingStoresOneUnderEachButtonsName) {
    prefs().SetInt("UnlockedLevels", 2);
    Build(4);
    EXPECT_EQ(prefs().GetInt("Level Button 1"), 1);
    EXPECT_EQ(prefs().GetInt("Level Button 2"), 1);
    // The default of -1 tells a key that was never written from one holding 0.
    EXPECT_EQ(prefs().GetInt("Level Button 3", -1), -1) << "a locked button stores nothing";
    LevelAt(2).LockLevel();
    EXPECT_EQ(prefs().GetInt("Level Button 2"), 0);
    EXPECT_TRUE(LevelAt(2).LockImage->activeSelf());
}

TEST_F(ListVariantTest, ALockedChoiceOpensTheWindowAndAnUnlockedOneStartsTheLevel) {
    prefs().SetInt("UnlockedLevels", 3);
    Build(5);
    // Enlarges level 3 although level 4 is pressed next, so the check shows that the reset reaches
    // the other buttons too. The reset scale has z = 0, not the 1 set here.
    buttons->child(2)->SetLocalScale({1.2f, 1.2f, 1});
    buttons->child(3)->GetComponent<Button>()->Press();  // level 4
    EXPECT_TRUE(lockWindow->activeSelf());
    EXPECT_EQ(prefs().GetInt("Level"), 0);
    EXPECT_EQ(buttons->child(2)->localScale(), (Vec3{1, 1, 0})) << "every button back to size";
    // Gives a wrongly requested scene load a frame in which to happen before checking that none
    // did.
    Frame();
    EXPECT_NE(rt.activeSceneName(), "Game Play");

    // Outside a frame the load happens at once.
    buttons->child(2)->GetComponent<Button>()->Press();  // level 3
    EXPECT_EQ(prefs().GetInt("Level"), 3);
    EXPECT_EQ(rt.activeSceneName(), "Game Play");
}

// Nothing is stored beforehand, so level 1 is open only through the raise from 0 to 1. The key
// goes down before the frame that has to notice it.
TEST_F(ListVariantTest, ReturnStartsLevelOneOnAFreshStore) {
    Build(5);
    Key(Key::Return, true);
    Frame();
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(rt.activeSceneName(), "Game Play");
}

// Four steps from page 0 lead to index 4, which stands for level 5. With 5 levels unlocked it
// starts; with 4 the same choice opens the lock window, even though the button clicked is that of
// the open level 1.
TEST_F(ListVariantTest, WithAPageControllerTheCurrentPageDecidesTheLevel) {
    for (int unlocked : {5, 4}) {
        prefs().SetInt("UnlockedLevels", unlocked);
        // Clears the 5 stored by the first pass, which would otherwise hide whether the second
        // pass stored a level.
        prefs().SetInt("Level", 0);
        Build(6, true);
        Frame();
        for (int i = 0; i < 4; ++i) pages->nextPage();
        ASSERT_EQ(pages->selectedPageIndex, 4);
        LevelAt(1).ButtonClicked();  // whatever was clicked before
        if (unlocked == 5) {
            EXPECT_EQ(prefs().GetInt("Level"), 5);
        } else {
            EXPECT_TRUE(lockWindow->activeSelf());
            EXPECT_EQ(prefs().GetInt("Level"), 0);
        }
    }
}

TEST_F(MenuFixture, PagedVariantGathersButtonsPageByPageAndStartsAClickedUnlockedLevel) {
    LevelSelectionPageType* screen = nullptr;
    SceneObject* locked = nullptr;
    std::vector<Ref<SceneObject>> pageObjects;
    prefs().SetInt("UnlockedLevels", 7);
    Load([&](Scene& s) {
        SceneObject& root = s.CreateObject("Levels");
        locked = &s.CreateObject("Locked");
        locked->SetActive(false);
        locked->AddComponent<Dialogue>();
        // Numbering runs on across the pages: 6 + 6 + 4 buttons make levels 1 to 16, so index 6 in
        // the gathered list is level 7, the first button of the second page.
        int n = 0;
        for (int size : {6, 6, 4}) {
            SceneObject& page = root.AddChild("Page");
            for (int i = 0; i < size; ++i) AddLevel(page, ++n);
            pageObjects.emplace_back(page);
        }
        screen = &root.AddComponent<LevelSelectionPageType>();
        screen->Pages = pageObjects;
        screen->LevelLockDiaogue = locked;
    });
    Frame();
    ASSERT_EQ(screen->Levels.size(), 16u);
    EXPECT_EQ(screen->Levels[6].get(), pageObjects[1]->child(0));
    // With 7 levels unlocked, index 6 (level 7) is the last open one and index 7 (level 8) the
    // first locked one.
    EXPECT_FALSE(screen->Levels[6]->GetComponent<Level>()->Locked);
    EXPECT_TRUE(screen->Levels[7]->GetComponent<Level>()->Locked);
    EXPECT_EQ(events->events, std::vector<std::string>{}) << "the paged screen sends no event";

    screen->LevelButtonClicked(screen->Levels[9]);  // level 10, locked
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_EQ(prefs().GetInt("Level"), 0);
    screen->LevelButtonClicked(screen->Levels[6]);
    EXPECT_EQ(prefs().GetInt("Level"), 7);
    Frame();
    EXPECT_EQ(rt.activeSceneName(), "Game Play");
}

// Shared by the tests of both page steppers. Each test fills `pages` itself while loading, and
// Seen reads the result from the objects' active flags rather than from the stepper's own index.
struct PagesTest : MenuFixture {
    std::vector<Ref<SceneObject>> pages;
    SceneObject *back = nullptr, *forward = nullptr;
    // Pages shown, then the back and forward buttons: "010 +-".
    std::string Seen() {
        std::string s;
        for (const auto& p : pages) s += p->activeSelf() ? '1' : '0';
        s += ' ';
        s += back->activeSelf() ? '+' : '-';
        s += forward->activeSelf() ? '+' : '-';
        return s;
    }
    // Makes both arrows, active at first, and returns an empty parent. The caller adds the pages
    // and then the stepper under test.
    SceneObject& Buttons(Scene& s) {
        back = &s.CreateObject("Back");
        forward = &s.CreateObject("Forward");
        back->AddComponent<Image>();
        forward->AddComponent<Image>();
        back->AddComponent<Button>();
        forward->AddComponent<Button>();
        SceneObject& parent = s.CreateObject("Pages");
        return parent;
    }
};

TEST_F(PagesTest, PageControllerStepsWithoutWrappingAndHidesButtonsAtTheEnds) {
    Load([&](Scene& s) {
        SceneObject& parent = Buttons(s);
        for (int i = 0; i < 3; ++i) pages.emplace_back(parent.AddChild("Page"));
        auto& c = parent.AddComponent<PageController>();
        c.NextButton = forward;
        c.PreviousButton = back;
    });
    Frame();
    EXPECT_EQ(Seen(), "100 -+");
    forward->GetComponent<Button>()->Press();  // the controller wired its own listeners
    EXPECT_EQ(Seen(), "010 ++");
    forward->GetComponent<Button>()->Press();
    EXPECT_EQ(Seen(), "001 +-");
    auto& c = *rt.activeScene()->FindPath("Pages")->GetComponent<PageController>();
    // Called directly because the forward button is hidden by now; on the last page the step must
    // leave both the picture and the index 2 alone.
    c.nextPage();
    EXPECT_EQ(Seen(), "001 +-");
    EXPECT_EQ(c.selectedPageIndex, 2);
    back->GetComponent<Button>()->Press();
    EXPECT_EQ(Seen(), "010 ++");
}

// Here the stepper sits on an object of its own and finds the pages through PageParent. The test
// calls its arrow methods directly instead of pressing the buttons.
TEST_F(PagesTest, PageScriptStepsGoesBackToTheFirstAndHidesBothForOnePage) {
    PageScript* script = nullptr;
    Load([&](Scene& s) {
        SceneObject& parent = Buttons(s);
        for (int i = 0; i < 3; ++i) pages.emplace_back(parent.AddChild("Page"));
        script = &s.CreateObject("Stepper").AddComponent<PageScript>();
        script->PageParent = parent;
        script->leftButton = back;
        script->rightButton = forward;
    });
    Frame();
    EXPECT_EQ(Seen(), "100 -+");
    script->RightArrowButton();
    script->RightArrowButton();
    EXPECT_EQ(Seen(), "001 +-");
    // A third step from index 2, the last of three pages, must not wrap round to 0.
    script->RightArrowButton();
    EXPECT_EQ(script->selectedPage, 2);
    script->LeftArrowButton();
    EXPECT_EQ(Seen(), "010 ++");
    script->SetFirst();
    EXPECT_EQ(Seen(), "100 -+");

    // Shortens the script's list to one page; the other page objects stay in the scene. SetFirst
    // then works out the arrows again, and with the first page also the last, both are hidden.
    pages.resize(1);
    script->Pages = pages;
    script->SetFirst();
    EXPECT_EQ(Seen(), "1 --");
}

// Both steppers share one childless parent and the same two buttons. Pressing the buttons must do
// no harm, and since they start active, "++" means that neither stepper hid them; the space comes
// first because there are no page digits.
TEST_F(PagesTest, WithoutPagesNothingIsSetUpAndTheButtonsStayAsTheyWere) {
    Load([&](Scene& s) {
        SceneObject& parent = Buttons(s);
        auto& c = parent.AddComponent<PageController>();
        c.NextButton = forward;
        c.PreviousButton = back;
        auto& p = s.CreateObject("Stepper").AddComponent<PageScript>();
        p.PageParent = parent;
        p.leftButton = back;
        p.rightButton = forward;
    });
    Frame();
    forward->GetComponent<Button>()->Press();
    back->GetComponent<Button>()->Press();
    EXPECT_EQ(Seen(), " ++");
}

}  // namespace
}  // namespace parkade
