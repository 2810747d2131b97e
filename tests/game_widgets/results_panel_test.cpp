// The results panel of a stored result, and the star rating.
#include <string>

#include "engine/ui/text.h"
#include "game/results/game_over.h"
#include "game/results/game_over_stars.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Feeds a stored level result to the results panel through the preferences and checks what it
// shows, plays, unlocks and loads. Open builds a new panel with its banners, stars, labels and
// sounds, then runs the first frame, in which the panel reads the stored values; a test must
// therefore write its preferences before calling Open. Later frames advance the tweens and the
// scheduled star sounds, and the star tests also call the rating component directly. The
// constructor registers an empty "Game Play" scene so that restarting has somewhere to go.
struct ResultsPanelTest : WidgetFixture {
    GameOver* panel = nullptr;
    SceneObject* clear = nullptr;
    SceneObject* failed = nullptr;
    SceneObject* timeUp = nullptr;
    SceneObject* next = nullptr;
    SceneObject* stars[3] = {};
    Text* earning = nullptr;
    Text* points = nullptr;
    Text* time = nullptr;
    AudioSource* completeSound = nullptr;
    AudioSource* failedSound = nullptr;

    ResultsPanelTest() {
        AddSound();
        rt.scenes().Add("Game Play", BuiltScene([](Scene&) {}));
    }

    // Builds the panel and runs its first frame.
    void Open() {
        Load([&](Scene& s) {
            SceneObject& root = s.CreateObject("Results");
            panel = &root.AddComponent<GameOver>();
            // Banners start both inactive and at zero scale, so a test can tell one that was
            // merely switched on from one that has finished growing.
            auto banner = [&](const char* name) {
                SceneObject& b = root.AddChild(name);
                b.SetActive(false);
                b.SetLocalScale({0, 0, 0});
                return &b;
            };
            clear = banner("LevelClear");
            failed = banner("LevelFailed");
            timeUp = banner("TimeUp");
            next = &root.AddChild("Next");
            SceneObject& starRow = root.AddChild("Stars");
            auto& rating = starRow.AddComponent<GameOverStars>();
            // A reference to the pointer, so that the assignment fills the stars array itself and
            // not a copy.
            for (auto*& star : stars) {
                star = &starRow.AddChild("Star");
                star->SetLocalScale({0, 0, 0});
            }
            rating.Star1 = stars[0];
            rating.Star2 = stars[1];
            rating.Star3 = stars[2];
            earning = &root.AddChild("Earning").AddComponent<Text>();
            points = &root.AddChild("Points").AddComponent<Text>();
            time = &root.AddChild("Time").AddComponent<Text>();
            panel->LevelClear = clear;
            panel->levelFailed = failed;
            panel->TimeUp = timeUp;
            panel->NextButton = next;
            panel->Stars = &starRow;
            panel->EarningText = earning;
            panel->PointsText = points;
            panel->TimeText = time;
            completeSound = &Speaker(root, "Complete");
            failedSound = &Speaker(root, "Failed");
            panel->LevelCompleteSound = completeSound;
            panel->LevelFailedSound = failedSound;
        });
        Frame();
    }
    int StarsShown() const {
        int n = 0;
        // The comparison adds 0 or 1. It is exact, so a star that is still growing does not count.
        for (auto* star : stars) n += star->localScale() == Vec3{1, 1, 1};
        return n;
    }
    TweenService& tweens() { return *rt.System<TweenService>(); }
};

TEST_F(ResultsPanelTest, NothingStoredShowsZerosAndNoOutcome) {
    Open();
    EXPECT_EQ(earning->text(), "0");
    EXPECT_EQ(points->text(), "0");
    EXPECT_EQ(time->text(), "0 : 0");
    for (auto* banner : {clear, failed, timeUp}) EXPECT_FALSE(banner->activeSelf());
    // Next starts active and is hidden only by a failed or timed-out result, so with no status
    // stored it stays visible.
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_EQ(rt.scheduledCallCount(), 0u);  // no star sounds
    EXPECT_FALSE(completeSound->isPlaying());
    EXPECT_FALSE(failedSound->isPlaying());
    EXPECT_TRUE(prefs().All().empty());  // "UnlockedLevels" untouched
}

TEST_F(ResultsPanelTest, FailedAndTimedOutResultsShowTheirBannerAndHideNext) {
    // Each pass calls Open again, which loads a new scene and replaces the fixture's pointers; the
    // banners must be looked up after that call.
    for (const char* status : {"GameOver", "TimeUp"}) {
        SCOPED_TRACE(status);
        prefs().SetString("LevelStatus", status);
        prefs().SetInt("LevelTime", 125);
        prefs().SetInt("LevelEarning", 340);
        Open();
        // 125 s is 2 minutes and 5 seconds, and the seconds are written without a leading zero.
        EXPECT_EQ(time->text(), "2 : 5");
        EXPECT_EQ(earning->text(), "340");
        SceneObject* banner = std::string(status) == "GameOver" ? failed : timeUp;
        SceneObject* other = banner == failed ? timeUp : failed;
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        EXPECT_FALSE(clear->activeSelf());
        EXPECT_FALSE(next->activeSelf());
        EXPECT_TRUE(failedSound->isPlaying());
        EXPECT_FALSE(completeSound->isPlaying());
        Frames(5);                                         // 0.083 s
        EXPECT_EQ(banner->localScale(), (Vec3{0, 0, 0}));  // waits 0.1 s, then grows for 0.1 s
        // Thirteen frames in all are about 0.217 s, just past the 0.2 s that the wait and the
        // growth take together.
        Frames(8);
        EXPECT_EQ(banner->localScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(StarsShown(), 0);
    }
}

TEST_F(ResultsPanelTest, ClearedResultUnlocksTheNextLevelOnlyUpToLevelTen) {
    struct Case {
        int32_t level, unlocked, after;
    };
    // Clearing level 3 with 3 unlocked opens 4, but replaying level 2 changes nothing. Level 9
    // still opens 10, and clearing 10 opens no more. A stored count of 11 is left alone, not cut
    // back to 10.
    const Case cases[] = {{3, 3, 4}, {2, 3, 3}, {9, 9, 10}, {10, 10, 10}, {12, 11, 11}, {0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        prefs().SetString("LevelStatus", "LevelClear");
        prefs().SetInt("Level", c.level);
        prefs().SetInt("UnlockedLevels", c.unlocked);
        Open();
        EXPECT_EQ(prefs().GetInt("UnlockedLevels"), c.after);
        EXPECT_TRUE(clear->activeSelf());
        EXPECT_TRUE(next->activeSelf());
        Run(0.25);
        EXPECT_EQ(clear->localScale(), (Vec3{1, 1, 1}));
    }
}

TEST_F(ResultsPanelTest, ClearedResultRatesTheStoredPoints) {
    prefs().SetString("LevelStatus", "LevelClear");
    prefs().SetInt("LevelPoints", 5);
    Open();
    EXPECT_TRUE(completeSound->isPlaying());
    EXPECT_FALSE(failedSound->isPlaying());
    // Long enough for a full row of three stars, which is complete by about 1.27 s, so a third
    // star would be seen if one were due.
    Run(1.5);
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(points->text(), "5");
}

TEST_F(ResultsPanelTest, StarTable) {
    // Among these scores, 2 earns one star, 4 to 6 earn two, and 8 and 100 earn three. Zero and
    // negative scores earn none.
    const std::pair<int32_t, int> table[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0},   {4, 2}, {5, 2},
                                             {6, 2}, {7, 0}, {8, 3}, {100, 3}, {-4, 0}};
    Open();
    auto* rating = panel->Stars->GetComponent<GameOverStars>();
    for (auto [score, expected] : table) {
        // One panel serves the whole table, so stars grown for the previous score must be shrunk
        // again or they would be counted for this one.
        for (auto* star : stars) star->SetLocalScale({0, 0, 0});
        rating->ShowStars(score);
        Run(1.5);
        EXPECT_EQ(StarsShown(), expected) << score;
    }
}

TEST_F(ResultsPanelTest, StarsGrowOneStepAfterTheirSound) {
    // With no points stored the panel schedules no star sounds of its own, so the counts below
    // come from the ShowStars call alone.
    Open();
    auto* rating = panel->Stars->GetComponent<GameOverStars>();
    rating->ShowStars(8);
    EXPECT_EQ(rt.scheduledCallCount(), 3u);  // sounds at 0, 0.3 and 0.6 s
    // Even the sound due at 0 s is scheduled, not played inside ShowStars, so it takes a frame for
    // the count to drop from 3 to 2.
    Frame();
    EXPECT_EQ(rt.scheduledCallCount(), 2u);
    Run(0.5);  // ~0.52 s
    // Two sounds have played by now, yet only the first star is growing: each star trails its own
    // sound.
    EXPECT_EQ(rt.scheduledCallCount(), 1u);
    EXPECT_GT(stars[0]->localScale().x, 0);
    EXPECT_LT(stars[0]->localScale().x, 1);
    EXPECT_EQ(stars[1]->localScale().x, 0);
    Run(0.15);  // ~0.67 s
    EXPECT_EQ(rt.scheduledCallCount(), 0u);
    EXPECT_EQ(stars[0]->localScale().x, 1);
    EXPECT_GT(stars[1]->localScale().x, 0);
    EXPECT_EQ(stars[2]->localScale().x, 0);
    Run(0.6);  // ~1.27 s
    EXPECT_EQ(StarsShown(), 3);
}

TEST_F(ResultsPanelTest, NextLevelHasNoUpperBoundAndRestartsPlay) {
    prefs().SetInt("Level", 20);
    // The limit of ten applies to unlocking only; here 20 simply becomes 21.
    Open();
    panel->NextLevel();
    EXPECT_EQ(prefs().GetInt("Level"), 21);
    // The scene change is checked after a frame has run, not straight after the call.
    Frame();
    EXPECT_EQ(rt.activeSceneName(), "Game Play");
}

TEST_F(ResultsPanelTest, RestartLoadsPlayAndMainMenuStaysWithALogLine) {
    Open();
    const std::string here = rt.activeSceneName();
    // The fixture registers no "Main Menu" scene, so the request fails with a log line and the
    // current scene stays active. The restart that follows shows that the failed request does not
    // block a later one.
    panel->MainMenu();
    Frame();
    EXPECT_EQ(rt.activeSceneName(), here);
    EXPECT_EQ(log->lines.back(), "Scene \"Main Menu\" cannot be loaded: no scene of that name");
    panel->RestartLevel();
    Frame();
    EXPECT_EQ(rt.activeSceneName(), "Game Play");
    // The default of -1 comes back only if nothing is stored, so restarting has not written a
    // level.
    EXPECT_EQ(prefs().GetInt("Level", -1), -1);
}

}  // namespace
}  // namespace parkade
