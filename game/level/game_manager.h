#pragma once
// The controller of one level of "Game Play": switches on the chosen vehicle and level, counts
// the level's time down, keeps the vehicle's health and turns a raised LevelComplete or GameOver
// flag, or an exhausted timer, into the end of the level at its next per-frame step. It also
// carries the in-level buttons' operations (pause, resume, restart, next, home).
//
// The end of the level also ends a pause that is up, so a result window never opens frozen under
// the pause window; after the end, Pause and Resume do nothing. Restart, Next and Home change
// nothing when their scene cannot be loaded, and the time scale goes back to 1 only as the next
// scene takes over.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/state/game_economy.h"

namespace parkade {

class CarCamera;
class CarController;

class GameManager : public Component {
public:
    static constexpr std::string_view kTypeName = "GameManager";

    // Set by the scene.
    bool testMode = false;                   // forces level 1 with vehicle 1, and stores them
    Ref<SceneObject> PauseDialogue;          // switched on and off directly, not through a Dialogue
    Ref<SceneObject> LevelCompleteDialogue;  // carries a Dialogue and LevelComplete
    Ref<SceneObject> LevelFailDialogue;      // carries a Dialogue and LevelFail
    Ref<Text> TimeText;
    Ref<Text> currentHealthText;
    Ref<Text> totalHealthText;
    Ref<GameEconomy> gameEconomy;
    Ref<CarCamera> carCamera;
    Ref<CarController> carControllerV3;      // the controller of the vehicle in play (runtime)
    Ref<SceneObject> Loading;                // may be empty
    std::vector<Ref<SceneObject>> Vehicles;  // vehicle number n is element n - 1
    std::vector<Ref<SceneObject>> Levels;  // level number n is element n - 1; each has a GameLevel

    // Runtime values, public for the other scripts of the level.
    Ref<SceneObject> vehicle;
    Ref<SceneObject> level;
    bool LevelComplete = false;  // raised by the progress bar and finish lines
    bool GameOver = false;       // raised by hurdle damage, falls and fail zones
    float levelClearTime = 0;    // the level's full time, for the result windows
    float levelClearEarning = 0;
    float levelClearPoints = 0;
    float totalTime = 0;  // seconds left
    int32_t totalPoints = 0;
    int32_t totalEarning = 0;
    bool gamePause = false;
    int32_t health = 0;
    int32_t levelNo = 0;
    int32_t vehicleNo = 0;

    // Level start: runs when the manager is created, before any script's first frame.
    void Created() override;
    void FirstFrame() override;
    void Frame() override;
    // A level left by a scene load starts the next scene at full speed.
    void Destroyed() override;

    void TimeCounter();
    void setGameLevelValues(SceneObject& mLevel);
    void hitDamage(int32_t value);

    void Pause();
    void Resume();
    void Restart();
    void Next();
    void Home();
    void AddCash(int32_t mCash);
    void AddCoin(int32_t mCoin);
    void AddFuel(int32_t mFuel);
    void Repair();

    static void Reflect(TypeBuilder<GameManager>& t);

    // True once the level has ended (complete, time up or failed).
    bool hasEnded() const { return UpdatePause; }

private:
    enum class Ending : uint8_t { Complete, TimeUp, Failed };
    // What a scene load from the level changes before it takes effect, so that a load that does
    // not happen can be undone.
    struct Leaving {
        bool pending = false;
        uint64_t frame = 0;  // the frame in which the load was asked for
        std::string state;   // "State" before
        int32_t unlockedLevels = 0;
        bool bannerHidden = false;
    };

    void EndLevel(Ending ending);
    void LiftPause();
    bool BeginLeaving(std::string_view scene, std::string_view operation);
    bool Leave(std::string_view scene);
    void UndoLeaving();
    void CarSoundOff();
    void CarSoundOn();
    void SetCameraEnabled(bool on);
    void ShowDialogueOf(const Ref<SceneObject>& window);
    void ShowLoading();

    bool UpdatePause = false;  // the level has ended: the per-frame step does nothing more
    Leaving leaving_;
};

}  // namespace parkade
