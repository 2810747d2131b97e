// The level-complete and level-failed windows: time used, bonus, pay-out and the five counts.
#include <set>
#include <string>

#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "game/results/text_effects.h"
#include "game/state/game_economy.h"
#include "game/ui/dialogue.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

struct ResultWindowTest : WidgetFixture {
    GameManager* manager = nullptr;
    GameEconomy* economy = nullptr;
    SceneObject* window = nullptr;
    ResultWindow* result = nullptr;
    AudioSource* windowSound = nullptr;
    AudioSource* coinSound = nullptr;
    // Title, Time, TimeMin, TimeSec, Earning, Bonus, Total.
    Text* labels[7] = {};

    ResultWindowTest() { AddSound(); }

    // A level of `levelTime` seconds ended with `left` seconds remaining and `earned` cash; the
    // window is opened after the economy's first frame, as the level controller does.
    template <class Window>
    void Open(float levelTime, float left, int32_t earned) {
        Load([&](Scene& s) {
            // The controller's own hooks play no part here: only its two times are read.
            SceneObject& controller = s.CreateObject("GameManager");
            controller.SetActive(false);
            manager = &controller.AddComponent<GameManager>();
            economy = &s.CreateObject("Economy").AddComponent<GameEconomy>();
            window = &s.CreateObject("ResultDialogue");
            window->SetActive(false);
            window->AddComponent<Dialogue>();
            Window& w = window->AddComponent<Window>();
            result = &w;
            Ref<Text>* slots[] = {&w.TitleText,   &w.TimeText,  &w.TimeMinText, &w.TimeSecText,
                                  &w.EarningText, &w.BonusText, &w.TotalText};
            for (int i = 0; i < 7; ++i) {
                labels[i] = &window->AddChild("Label " + std::to_string(i)).AddComponent<Text>();
                labels[i]->SetText("editor");
                *slots[i] = labels[i];
            }
            windowSound = &Speaker(*window, "Jingle");
            coinSound = &Speaker(*window, "Coins");
            w.coinCounterSound = coinSound;
            if constexpr (std::is_same_v<Window, LevelComplete>)
                w.levelCompleteSound = windowSound;
            else
                w.levelFailedSound = windowSound;
            w.gameManager = manager;
            w.gameEconomy = economy;
        });
        manager->levelClearTime = levelTime;
        manager->totalTime = left;
        Frame();
        economy->TempEarning = earned;
        window->GetComponent<Dialogue>()->ShowDialogue();
    }
    std::string Label(int i) const { return labels[i]->text(); }
    size_t CountsRunning() const { return window->GetComponentsInChildren<TextEffects>().size(); }
};

TEST_F(ResultWindowTest, CompletedLevelPaysEarningsPlusTimeBonusAndCountsTheLabels) {
    prefs().SetInt("Cash", 1000);
    Open<LevelComplete>(90, 25.3f, 100);
    Frame();  // the window's first frame: paid at once
    const int32_t paid = prefs().GetInt("Cash") - 1000;
    ASSERT_TRUE(paid == 165 || paid == 230) << paid;
    EXPECT_EQ(economy->Earning, 1000 + paid);
    EXPECT_TRUE(windowSound->isPlaying());
    EXPECT_TRUE(coinSound->isPlaying());
    Run(0.5);
    EXPECT_EQ(Label(2), "1");
    EXPECT_EQ(Label(3), "5");
    EXPECT_EQ(Label(4), "100");
    EXPECT_EQ(Label(5), std::to_string(paid - 100));
    EXPECT_EQ(Label(6), std::to_string(paid));
    EXPECT_EQ(Label(0), "editor");
    EXPECT_EQ(Label(1), "editor");
    EXPECT_EQ(CountsRunning(), 0u);  // every count has removed itself

    // Shown once, paid once: closing and opening again pays nothing more.
    auto* dialogue = window->GetComponent<Dialogue>();
    dialogue->HideDialogue();
    Run(0.2);
    dialogue->ShowDialogue();
    Run(0.5);
    EXPECT_EQ(prefs().GetInt("Cash"), 1000 + paid);
}

TEST_F(ResultWindowTest, BonusFollowsTheSeededRandomSource) {
    std::set<int32_t> bonuses;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        prefs().SetInt("Cash", 0);
        rt.random().Seed(seed);
        Random copy(seed);
        const int32_t expected = 65 * copy.Range(1, 3);
        Open<LevelComplete>(90, 25.3f, 100);
        Frame();
        EXPECT_EQ(prefs().GetInt("Cash"), 100 + expected) << seed;
        bonuses.insert(expected);
    }
    EXPECT_EQ(bonuses, (std::set<int32_t>{65, 130}));
}

TEST_F(ResultWindowTest, NoWholeSecondUsedPaysOnlyTheEarnings) {
    // Each time is truncated by itself, so 0.3 s into a 90 s level already counts as 1 s used
    // (90 - 89); a time of 0 needs both to truncate alike.
    for (auto [levelTime, left] : {std::pair{90.0f, 90.0f}, std::pair{90.5f, 90.1f}}) {
        SCOPED_TRACE(left);
        prefs().SetInt("Cash", 0);
        Open<LevelComplete>(levelTime, left, 100);
        Run(0.5);
        EXPECT_EQ(prefs().GetInt("Cash"), 100);
        EXPECT_EQ(Label(2), "editor");
        EXPECT_EQ(Label(3), "editor");
        EXPECT_EQ(Label(5), "editor");
        EXPECT_EQ(Label(4), "100");
        EXPECT_EQ(Label(6), "100");
    }
    prefs().SetInt("Cash", 0);
    Open<LevelComplete>(90, 89.7f, 100);
    Run(0.5);
    EXPECT_EQ(Label(3), "1");
    EXPECT_EQ(Label(4), "100");
}

TEST_F(ResultWindowTest, FailedLevelsPayNothingAndCountOnlyTheTimeUsed) {
    struct Case {
        float left;
        const char* minutes;
        const char* seconds;
    };
    // Time up leaves a remaining time at or below 0; -0.4 truncates to 0.
    const Case cases[] = {{-0.4f, "1", "30"}, {0, "1", "30"}, {40.2f, "editor", "50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        prefs().SetInt("Cash", 500);
        Open<LevelFail>(90, c.left, 100);
        Frame();
        EXPECT_EQ(prefs().GetInt("Cash"), 500);
        EXPECT_TRUE(windowSound->isPlaying());
        Run(0.5);
        EXPECT_EQ(Label(2), c.minutes);
        EXPECT_EQ(Label(3), c.seconds);
        for (int i : {4, 5, 6}) EXPECT_EQ(Label(i), "editor") << i;
        EXPECT_EQ(CountsRunning(), 0u);
    }
}

TEST_F(ResultWindowTest, WindowWithoutItsSourcesSaysSoAndPaysNothing) {
    Open<LevelComplete>(90, 25.3f, 100);
    result->gameManager = nullptr;
    Run(0.5);
    EXPECT_EQ(prefs().GetInt("Cash", -1), -1);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_NE(log->lines.back().find("LevelComplete on \"ResultDialogue\" has no gameManager"),
              std::string::npos);
}

}  // namespace
}  // namespace parkade
