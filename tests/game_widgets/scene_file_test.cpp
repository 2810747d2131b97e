// The widgets as a scene file names them: every field, kind and operation by its written name,
// through the real loader, then one result window run from there.
#include "engine/scene_files/scene_file_loader.h"
#include "engine/sound/audio_source.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/level/parking.h"
#include "game/results/register_results.h"
#include "game/state/register_state.h"
#include "game/ui/bar.h"
#include "game/ui/dialogue.h"
#include "game/ui/register_ui.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Loads the game's widgets from JSON text held in memory, then plays one level-complete window to
// show that the loaded fields are really connected. A reference such as "#cash:Text" names an
// object by its id and then a component on it, and "#complete/Total:Text" goes through a child
// first. References may point forward: Bay uses "#bar" before the object with that id appears. The
// fixture registers the component types, and the test loads the text, switches to the scene and
// runs frames. A renamed field, type or method must be changed in this text too.
constexpr const char* kWindowScene = R"({"objects": [
  {"name": "GameManager", "id": "gm", "active": false, "components": [{"type": "GameManager"}]},
  {"name": "Cash", "id": "cash", "components": [{"type": "Text", "text": "?"}]},
  {"name": "Economy", "id": "economy",
   "components": [{"type": "GameEconomy", "EarningText": "#cash:Text"}]},
  {"name": "LevelCompleteDialogue", "id": "complete", "active": false,
   "components": [
     {"type": "Dialogue", "ShowTransition": "#complete/Open", "HideTransition": null},
     {"type": "LevelComplete", "gameManager": "#gm:GameManager",
      "gameEconomy": "#economy:GameEconomy", "levelCompleteSound": "#complete/Jingle:AudioSource",
      "coinCounterSound": "#complete/Jingle:AudioSource", "TitleText": null, "TimeText": null,
      "TimeMinText": null, "TimeSecText": null, "EarningText": null, "BonusText": null,
      "TotalText": "#complete/Total:Text"}],
   "children": [
     {"name": "Open"},
     {"name": "Jingle", "components": [{"type": "AudioSource"}]},
     {"name": "Total", "components": [{"type": "Text", "text": "-"}]},
     {"name": "Close", "components": [{"type": "Button",
       "onClick": [{"target": "#complete:Dialogue", "method": "HideDialogue"}]}]}]},
  {"name": "StatBar", "components": [{"type": "Bar", "Bars": "DoubbleWithText",
    "Bar1": "#statBar/Fill", "Bar2": "#statBar/Fill2", "BarValue": "#statBar/Value:Text"}],
   "id": "statBar",
   "children": [{"name": "Fill"}, {"name": "Fill2"}, {"name": "Value", "components": [{"type": "Text"}]}]},
  {"name": "Bay", "components": [{"type": "Parking", "parkingPoint": "#bar", "progressBar": "#bar"}]},
  {"name": "ProgressBar", "id": "bar", "active": false,
   "components": [{"type": "ProgressBar", "gameManager": "#gm:GameManager", "bar": "#statBar:Bar"}]},
  {"name": "Effects", "components": [
     {"type": "TextEffects", "wait": 0.05, "animationTime": 5},
     {"type": "SlidingNumber", "animationTime": 3},
     {"type": "StarsFX", "starFX": ["#bar"], "Stars": 1, "delay": 0.5, "currentDelay": 0,
      "currentStar": 0, "isEnd": false},
     {"type": "PointBar"}, {"type": "ShowDialogueTransition", "dialogueBody": "#bar"},
     {"type": "GameOverStars", "Star1": "#bar", "Star2": null, "Star3": null, "StarSound": null},
     {"type": "GameOver", "LevelClear": null, "levelFailed": null, "TimeUp": null,
      "NextButton": null, "LevelCompleteSound": null, "LevelFailedSound": null, "Stars": null,
      "EarningText": null, "PointsText": null, "TimeText": null},
     {"type": "LevelFail", "levelFailedSound": null}]}
]})";

struct SceneFileTest : WidgetFixture {
    SceneFileTest() {
        // The loader finds component types by their written names, so registration has to come
        // before the load. GameManager is added to the registry by itself at the end.
        RegisterUiComponents();
        RegisterSoundComponents();
        RegisterGameStateComponents();
        RegisterGameUiComponents();
        RegisterGameResultsComponents();
        RegisterParkingComponents();
        TypeRegistry::Global().Add<GameManager>();
    }
};

TEST_F(SceneFileTest, WindowsAndBarsLoadByTheirWrittenNamesAndRun) {
    SceneFileOptions options;
    // Serves the one file from memory, so the test needs nothing on disk. Any other path gives
    // nullopt, meaning there is no such file.
    options.read = [](const std::string& path) -> std::optional<std::string> {
        if (path == "window.json") return kWindowScene;
        return std::nullopt;
    };
    SceneLoadResult loaded = LoadSceneFiles(rt, "Window", {"window.json"}, options);
    ASSERT_TRUE(loaded.scene) << loaded.error;
    // Ownership of the scene moves to the runtime here, so loaded.scene must not be used
    // afterwards; the scene is fetched back through activeScene.
    rt.SwitchTo(std::move(loaded.scene));
    Scene& scene = *rt.activeScene();

    Bar* bar = scene.FindPath("StatBar")->GetComponent<Bar>();
    // The scene text and the enumerator share this exact spelling. Changing it on one side alone
    // would break the match.
    EXPECT_EQ(bar->Bars, Bar::BarType::DoubbleWithText);
    // Stored before the first frame, because the economy fills its label from the stored cash
    // then; the label goes from "?" to "40".
    rt.prefs().SetInt("Cash", 40);
    Frame();
    EXPECT_EQ(scene.FindPath("Cash")->GetComponent<Text>()->text(), "40");

    auto* manager = scene.FindPath("GameManager")->GetComponent<GameManager>();
    // The controller's object is inactive in the scene text, so its own hooks do not run and these
    // two times stay as set until the window reads them.
    manager->levelClearTime = 30;
    manager->totalTime = 20;  // 10 s used: a bonus of 10 or 20
    scene.FindPath("LevelCompleteDialogue")->GetComponent<Dialogue>()->ShowDialogue();
    // Half a second covers both the payment and the counting of the labels. There are no earnings,
    // so the pay-out is the bonus alone: 40 + 10 = 50 or 40 + 20 = 60.
    Run(0.5);
    const int32_t cash = rt.prefs().GetInt("Cash");
    EXPECT_TRUE(cash == 50 || cash == 60) << cash;
    // Total is the only one of the window's labels that the scene connects; the others are null,
    // and the window must still pay and count. With 50 in cash it shows 50 - 40 = 10.
    EXPECT_EQ(scene.FindPath("LevelCompleteDialogue/Total")->GetComponent<Text>()->text(),
              std::to_string(cash - 40));
    EXPECT_EQ(scene.FindPath("Cash")->GetComponent<Text>()->text(), std::to_string(cash));
}

}  // namespace
}  // namespace parkade
