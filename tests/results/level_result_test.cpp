// The result windows of the real "Game Play" scene: what the level-complete window pays and
// counts, the result stored for the results panel, the stars a cleared level shows and the
// reason a failed level gives.
#include <string>

#include "engine/sound/audio_source.h"
#include "game/results/game_over.h"
#include "game/results/game_over_stars.h"
#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "game/results/level_result.h"
#include "game/state/game_economy.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

constexpr const char* kBody = "Level Complete Window/Body";
constexpr const char* kRows = "Level Complete Window/Body/Rows";
constexpr const char* kStars = "Level Complete Window/Body/Rating/Stars";
constexpr const char* kReason = "Level Failed Window/Body/Reason";

struct ResultsInSceneTest : GamePlayTest {
    // Level 1 with a limit of `limit` seconds, ended by the bay with `left` seconds remaining:
    // runs the frame in which the controller opens the window.
    void Clear(float limit, float left) {
        manager->levelClearTime = limit;
        manager->totalTime = left + static_cast<float>(kFrame);  // the step counts one frame
        manager->LevelComplete = true;
        Frame();
        ASSERT_TRUE(Active(kCompleteWindow));
    }
    GameEconomy& Economy() { return *Get("Economy").GetComponent<GameEconomy>(); }
    int StarsShown() {
        int n = 0;
        for (const char* star : {"/Star 1", "/Star 2", "/Star 3"})
            n += Get(std::string(kStars) + star).localScale() == Vec3{1, 1, 1};
        return n;
    }
    std::string Row(const char* row) { return Label(std::string(kRows) + "/" + row); }
};

// Every field of both windows is set: the five counted labels inside the window, the two sounds
// with their clips, the controller and the economy; the recorder and the panels beside them.
TEST_F(ResultsInSceneTest, WindowsAndPanelsAreWired) {
    Open(1, 1);
    auto clipOf = [](const Ref<AudioSource>& s) { return s ? s->clip.name : "<unset>"; };
    auto check = [&](const ResultWindow& w, const Ref<AudioSource>& jingle, const char* clip) {
        SCOPED_TRACE(w.object().name());
        EXPECT_EQ(w.gameManager.get(), manager);
        EXPECT_EQ(w.gameEconomy.get(), Get("Economy").GetComponent<GameEconomy>());
        EXPECT_EQ(clipOf(jingle), clip);
        EXPECT_EQ(clipOf(w.coinCounterSound), "counter_tick");
        for (const Ref<Text>* label : {&w.TitleText, &w.TimeText, &w.TimeMinText, &w.TimeSecText,
                                       &w.EarningText, &w.BonusText, &w.TotalText}) {
            ASSERT_TRUE(*label);
            EXPECT_EQ((*label)->object().GetComponentInParent<ResultWindow>(), &w);
        }
        const LevelResult* recorder = w.GetComponent<LevelResult>();
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->gameManager.get(), manager);
        ASSERT_TRUE(recorder->resultsPanel);
        EXPECT_FALSE(recorder->resultsPanel->activeSelf());
        EXPECT_NE(recorder->resultsPanel->GetComponent<GameOver>(), nullptr);
    };
    const auto& complete = *Get(kCompleteWindow).GetComponent<LevelComplete>();
    const auto& fail = *Get(kFailWindow).GetComponent<LevelFail>();
    check(complete, complete.levelCompleteSound, "level_complete");
    check(fail, fail.levelFailedSound, "level_failed");

    const auto& rating = *Get(kStars).GetComponent<GameOverStars>();
    for (const Ref<SceneObject>* star : {&rating.Star1, &rating.Star2, &rating.Star3}) {
        ASSERT_TRUE(*star);
        EXPECT_EQ((*star)->localScale(), (Vec3{0, 0, 0}));  // grown to full size when earned
    }
    EXPECT_EQ(clipOf(rating.StarSound), "star");
}

// 90 s, finished with 25.3 s left and 100 earned (the controller's own 100 for completing).
TEST_F(ResultsInSceneTest, WorkedExamplePaysEarningsAndBonusAndCountsUp) {
    prefs().SetInt("Cash", 1000);
    Open(1, 1);
    Frame();
    ASSERT_EQ(Economy().TempEarning, 0);
    Clear(90, 25.3f);
    EXPECT_EQ(Economy().TempEarning, 100);
    Frame();  // the window's first frame: paid at once
    const int paid = prefs().GetInt("Cash") - 1000;
    ASSERT_TRUE(paid == 165 || paid == 230) << paid;
    EXPECT_EQ(Economy().Earning, 1000 + paid);

    Run(0.2);  // halfway through the counts
    const int totalShown = std::stoi(Row("Total Row/Value"));
    EXPECT_GT(totalShown, 0);
    EXPECT_LT(totalShown, paid);
    Run(0.4);
    EXPECT_EQ(Row("Time Row/Minutes"), "1");
    EXPECT_EQ(Row("Time Row/Seconds"), "5");
    EXPECT_EQ(Row("Earning Row/Value"), "100");
    EXPECT_EQ(Row("Bonus Row/Value"), std::to_string(paid - 100));
    EXPECT_EQ(Row("Total Row/Value"), std::to_string(paid));
    EXPECT_EQ(Label(std::string(kBody) + "/Banner/Title"), "LEVEL COMPLETE!");

    // The result as the panel reads it: 28% of the time left, no damage: two stars.
    EXPECT_EQ(prefs().GetInt("LevelEarning"), paid);
    EXPECT_EQ(prefs().GetInt("LevelTime"), 65);
    EXPECT_EQ(prefs().GetInt("LevelPoints"), 6);
    EXPECT_EQ(prefs().GetString("LevelStatus"), "LevelClear");
    Run(1);
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(Get(std::string(kStars) + "/Star 3").localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(prefs().GetInt("Cash"), 1000 + paid);  // paid once
}

TEST_F(ResultsInSceneTest, StarsPopInOneAfterAnotherWithTheirSound) {
    Open(1, 1);
    Frame();
    Clear(90, 60);  // two thirds left, no damage: three stars
    AudioSource& sound = *Get(std::string(kStars) + "/Sound").GetComponent<AudioSource>();
    Frames(2);  // the window's first frame stores the result; the panel's, the next
    EXPECT_TRUE(Active("Level Complete Window/Body/Rating/Plate"));
    EXPECT_EQ(prefs().GetInt("LevelPoints"), 8);
    EXPECT_EQ(StarsShown(), 0);
    Frame();
    EXPECT_TRUE(sound.isPlaying());  // the first star's sound, before it grows
    Run(0.63);                       // a star grows for 0.3 s after waiting 0.3 s per place
    EXPECT_EQ(StarsShown(), 1);
    Run(0.3);
    EXPECT_EQ(StarsShown(), 2);
    Run(0.3);
    EXPECT_EQ(StarsShown(), 3);
}

TEST_F(ResultsInSceneTest, DamageTakenCostsAStar) {
    Open(1, 1);
    Frame();
    manager->hitDamage(1);
    Clear(90, 60);
    Run(2);
    EXPECT_EQ(prefs().GetInt("LevelPoints"), 6);
    EXPECT_EQ(StarsShown(), 2);
}

TEST_F(ResultsInSceneTest, FailedLevelsPayNothingAndSayWhy) {
    struct Case {
        const char* status;
        const char* shown;
        const char* hidden;
    };
    for (const Case c :
         {Case{"TimeUp", "Time Up", "Crashed"}, Case{"GameOver", "Crashed", "Time Up"}}) {
        SCOPED_TRACE(c.status);
        prefs().SetInt("Cash", 500);
        prefs().SetInt("UnlockedLevels", 1);
        Open(1, 1);
        Frame();
        manager->levelClearTime = 90;
        if (std::string(c.status) == "TimeUp") {
            manager->totalTime = 0.001f;
        } else {
            manager->totalTime = 40.2f;
            manager->GameOver = true;
        }
        Frame();
        ASSERT_TRUE(Active(kFailWindow));
        Run(1);
        EXPECT_EQ(prefs().GetInt("Cash"), 500);
        EXPECT_EQ(prefs().GetInt("LevelEarning", -1), 0);
        EXPECT_EQ(prefs().GetInt("LevelPoints", -1), 0);
        EXPECT_EQ(prefs().GetInt("LevelTime"), std::string(c.status) == "TimeUp" ? 90 : 50);
        EXPECT_EQ(prefs().GetString("LevelStatus"), c.status);
        EXPECT_EQ(Get(std::string(kReason) + "/" + c.shown).localScale(), (Vec3{1, 1, 1}));
        EXPECT_FALSE(Active(std::string(kReason) + "/" + c.hidden));
        EXPECT_FALSE(Active("Level Complete Window/Body/Rating"));
        EXPECT_EQ(prefs().GetInt("UnlockedLevels"), 1);
    }
}

// Both windows open; the level was cleared, and that is what is stored and shown.
TEST_F(ResultsInSceneTest, ClearedInTheFrameTheTimeRanOutCountsAsCleared) {
    Open(1, 1);
    Frame();
    Clear(90, -0.01f);
    ASSERT_TRUE(Active(kFailWindow));
    Run(2);
    EXPECT_EQ(prefs().GetString("LevelStatus"), "LevelClear");
    EXPECT_EQ(prefs().GetInt("LevelPoints"), 4);  // no time left, no damage
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_FALSE(Active(kReason));
}

// The panel unlocks the next level as the window opens; Next then finds it done and unlocks no
// second one. A replayed lower level unlocks nothing.
TEST_F(ResultsInSceneTest, ClearUnlocksTheNextLevelOnceWhicheverButtonFollows) {
    struct Case {
        int level, unlocked, after;
    };
    for (const Case c : {Case{1, 1, 2}, Case{2, 3, 3}}) {
        SCOPED_TRACE(c.level);
        prefs().SetInt("UnlockedLevels", c.unlocked);
        Open(c.level, 1);
        Frame();
        Clear(90, 60);
        Run(0.5);
        EXPECT_EQ(prefs().GetInt("UnlockedLevels"), c.after);
        EXPECT_TRUE(Active(std::string(kBody) + "/Buttons/Next"));
        manager->Next();
        EXPECT_EQ(prefs().GetInt("UnlockedLevels"), c.after);
        EXPECT_EQ(prefs().GetInt("Level"), c.level);
    }
}

TEST_F(ResultsInSceneTest, RecorderWithoutItsControllerStoresNothingAndSaysSo) {
    Open(1, 1);
    Frame();
    Get(kCompleteWindow).GetComponent<LevelResult>()->gameManager = {};
    Clear(90, 60);
    Run(1);
    EXPECT_EQ(prefs().GetString("LevelStatus"), "");
    EXPECT_FALSE(Active("Level Complete Window/Body/Rating"));
    EXPECT_TRUE(
        Logged("LevelResult on \"Level Complete Window\" needs a gameManager and a "
               "LevelComplete or LevelFail beside it; no result is stored"));
}

TEST(StarScore, TimeLeftAndDamageMakeTheScore) {
    struct Case {
        float limit, left;
        int lost, score;
    };
    const Case cases[] = {
        {90, 25.3f, 0, 6},  // a quarter left, clean
        {90, 45, 0, 8},     // half left, clean: three stars
        {90, 44.9f, 0, 6}, {90, 22.5f, 0, 6},
        {90, 22.4f, 0, 4}, {90, 60, 1, 6},     // quick but dented
        {90, 30, 2, 4},    {90, 5, 1, 2},      // scraped through
        {90, 0, 0, 4},     {90, -0.4f, 3, 2},  // cleared as the time ran out
        {0, 0, 0, 4},                          // no limit: no time to spare
        {90, 60, -1, 8},                       // more health than at the start counts as clean
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelResult::StarScore(c.limit, c.left, c.lost), c.score)
            << c.limit << " " << c.left << " " << c.lost;
}

}  // namespace
}  // namespace parkade
