#include "game/level/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/ads/ads.h"
#include "game/state/wrap32.h"
#include "game/level/car.h"
#include "game/level/game_level.h"
#include "game/state/pref_keys.h"
#include "game/ui/dialogue.h"
#include "packages/vehicle/car_camera.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {
namespace {

constexpr std::string_view kGamePlayScene = "Game Play";
constexpr std::string_view kSelectionScene = "Selection";

void SetNumber(const Ref<Text>& label, int32_t value) {
    if (Text* t = label.get()) t->SetText(std::to_string(value));
}

// A stored number with no element in its list plays element 1, with one line saying so.
int32_t CheckedNumber(Runtime& rt, std::string_view what, int32_t number, size_t count) {
    if (number >= 1 && static_cast<size_t>(number) <= count) return number;
    std::string lower(what);
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (count == 0)
        rt.log().Write("This scene has no " + lower + "s; nothing is switched on for " + lower +
                       " " + std::to_string(number));
    else
        rt.log().Write(std::string(what) + " " + std::to_string(number) +
                       " is not in this scene; playing " + lower + " 1");
    return count == 0 ? number : 1;
}

// True when the banner was there to hide.
bool HideBannerAndShowInterstitial(Runtime& rt) {
    Ads* ads = Ads::instance(rt);
    if (!ads) return false;
    ads->hideAdmobSmartBanner();
    ads->showAdmobInterstitial();
    return true;
}

SceneObject* Element(const std::vector<Ref<SceneObject>>& list, int32_t number) {
    if (number < 1 || static_cast<size_t>(number) > list.size()) return nullptr;
    return list[static_cast<size_t>(number) - 1].get();
}

}  // namespace

void GameManager::Created() {
    Runtime& rt = runtime();
    PrefStore& prefs = rt.prefs();
    if (testMode) {
        prefs.SetInt(pref_keys::kLevel, 1);
        prefs.SetInt(pref_keys::kVehicle, 1);
    }
    levelNo = CheckedNumber(rt, "Level", prefs.GetInt(pref_keys::kLevel, 1), Levels.size());
    vehicleNo = CheckedNumber(rt, "Vehicle", prefs.GetInt(pref_keys::kVehicle, 1), Vehicles.size());
    rt.analytics().CustomEvent("Level " + std::to_string(levelNo) + " start with car " +
                               std::to_string(vehicleNo));

    vehicle = Element(Vehicles, vehicleNo);
    if (vehicle) vehicle->SetActive(true);
    level = Element(Levels, levelNo);
    if (level) level->SetActive(true);
    if (vehicle) carControllerV3 = vehicle->GetComponent<CarController>();
    if (CarCamera* camera = carCamera.get()) camera->SetPlayerCar(carControllerV3.get());
    if (level) setGameLevelValues(*level);
}

void GameManager::FirstFrame() {
    if (Ads* ads = Ads::instance(runtime())) ads->showAdmobSmartBanner();
}

void GameManager::setGameLevelValues(SceneObject& mLevel) {
    const GameLevel* record = mLevel.GetComponent<GameLevel>();
    if (!record) {
        runtime().log().Write("Level \"" + mLevel.name() +
                              "\" has no GameLevel; it has no time or health");
        return;
    }
    totalTime = record->levelTotalTime;
    levelClearTime = record->levelTotalTime;
    if (SceneObject* car = vehicle.get(); car && record->StartPoint) {
        car->SetPosition(record->StartPoint->position());
        car->SetRotation(record->StartPoint->rotation());
    }
    health = record->playerHealth;
    SetNumber(currentHealthText, health);
    SetNumber(totalHealthText, health);
    if (!record->Fits(vehicleNo))
        runtime().log().Write("Vehicle " + std::to_string(vehicleNo) + " is too big for level " +
                              std::to_string(levelNo) + "; it is played all the same");
}

// Each end condition is tested on its own: complete and time up in one frame open both windows.
void GameManager::Frame() {
    // A load asked for in an earlier frame that has not taken this scene away did not happen.
    if (leaving_.pending && runtime().time().frameCount > leaving_.frame) UndoLeaving();
    if (UpdatePause) return;
    TimeCounter();
    if (LevelComplete) EndLevel(Ending::Complete);
    if (totalTime <= 0) EndLevel(Ending::TimeUp);
    if (GameOver) EndLevel(Ending::Failed);
}

void GameManager::EndLevel(Ending ending) {
    static constexpr std::string_view kEvents[] = {" Complete", " Time Up", " Failed"};
    const bool complete = ending == Ending::Complete;
    SetCameraEnabled(false);
    CarSoundOff();
    if (GameEconomy* economy = gameEconomy.get(); complete && economy) {
        economy->TempEarning = WrapAdd32(economy->TempEarning, 100);
        economy->UpdateUI();
    }
    ShowDialogueOf(complete ? LevelCompleteDialogue : LevelFailDialogue);
    runtime().analytics().CustomEvent("Level " + std::to_string(levelNo) +
                                      std::string(kEvents[static_cast<size_t>(ending)]));
    if (SceneObject* car = vehicle.get(); complete && car)
        if (RigidBody* body = car->GetComponent<RigidBody>()) body->SetKinematic(true);
    // A pause window left up over a result window, with the clock stopped, would hold the
    // result window's buttons off screen under its dim: the end of the level ends the pause.
    LiftPause();
    UpdatePause = true;
}

void GameManager::LiftPause() {
    if (!gamePause) return;
    gamePause = false;
    runtime().SetTimeScale(1);
    if (PauseDialogue) PauseDialogue->SetActive(false);
}

// Minutes and seconds of the whole seconds left, no leading zeros: 125.7 s shows "2:5".
void GameManager::TimeCounter() {
    if (gamePause) return;
    totalTime -= runtime().time().deltaTime;
    // Truncated toward zero; a time outside the int range (or not a number) cannot be shown.
    const float clamped = std::isnan(totalTime) ? 0.0f : std::clamp(totalTime, -2.0e9f, 2.0e9f);
    const auto s = static_cast<int32_t>(clamped);
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + 15, s / 60).ptr;
    *end++ = ':';
    end = std::to_chars(end, buffer + sizeof buffer, s % 60).ptr;
    if (Text* t = TimeText.get())
        t->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void GameManager::hitDamage(int32_t value) {
    health = Clamp32(int64_t{health} - value);
    SetNumber(currentHealthText, health);
    if (health <= 0) GameOver = true;
}

// After the level has ended neither pause nor resume applies: the result window is up.
void GameManager::Pause() {
    if (UpdatePause) return;
    SetCameraEnabled(false);
    CarSoundOff();
    runtime().SetTimeScale(0);
    gamePause = true;
    if (PauseDialogue) PauseDialogue->SetActive(true);
    if (Ads* ads = Ads::instance(runtime())) ads->showAdmobInterstitial();
}

void GameManager::Resume() {
    if (UpdatePause) return;
    SetCameraEnabled(true);
    CarSoundOn();
    runtime().SetTimeScale(1);
    gamePause = false;
    if (PauseDialogue) PauseDialogue->SetActive(false);
}

// The scene loads below restore full speed when this scene goes (Destroyed), not before: a load
// that does not happen leaves the level as it was, paused or not.
void GameManager::Restart() {
    if (!BeginLeaving(kGamePlayScene, "Restart")) return;
    leaving_.bannerHidden = HideBannerAndShowInterstitial(runtime());
    Leave(kGamePlayScene);
}

// The next level is unlocked only when the level just played was the highest unlocked one and
// is not the scene's last.
void GameManager::Next() {
    if (!BeginLeaving(kSelectionScene, "Next")) return;
    PrefStore& prefs = runtime().prefs();
    const int32_t played = prefs.GetInt(pref_keys::kLevel);
    const int32_t unlocked = prefs.GetInt(pref_keys::kUnlockedLevels);
    if (played < static_cast<int64_t>(Levels.size()) && played >= unlocked)
        prefs.SetInt(pref_keys::kUnlockedLevels, unlocked + 1);
    leaving_.bannerHidden = HideBannerAndShowInterstitial(runtime());
    prefs.SetString(pref_keys::kState, "LevelSelection");
    Leave(kSelectionScene);
}

// The load takes effect after this frame, so the advert calls after it still run.
void GameManager::Home() {
    if (!BeginLeaving(kSelectionScene, "Home")) return;
    Runtime& rt = runtime();
    rt.prefs().SetString(pref_keys::kState, "MainMenu");
    Ref<GameManager> self(this);
    if (!Leave(kSelectionScene)) return;
    const bool hidden = HideBannerAndShowInterstitial(rt);
    if (self) leaving_.bannerHidden = hidden;  // gone when the load took effect at once
}

void GameManager::Destroyed() {
    if (leaving_.pending) runtime().SetTimeScale(1);
}

// A scene that is not in the game changes nothing: no loading screen, no stored state, no ads.
bool GameManager::BeginLeaving(std::string_view scene, std::string_view operation) {
    Runtime& rt = runtime();
    if (!rt.scenes().Find(scene)) {
        rt.log().Write(std::string(operation) + ": the scene \"" + std::string(scene) +
                       "\" is not in this game; the level goes on");
        return false;
    }
    if (!leaving_.pending) {
        // The first of several presses in one frame keeps what the level had.
        PrefStore& prefs = rt.prefs();
        leaving_.state = prefs.GetString(pref_keys::kState);
        leaving_.unlockedLevels = prefs.GetInt(pref_keys::kUnlockedLevels);
        leaving_.bannerHidden = false;
    }
    ShowLoading();
    return true;
}

// False when the load failed at once; then everything is as it was. When it takes effect at the
// end of the frame and fails there, the next frame undoes the rest.
bool GameManager::Leave(std::string_view scene) {
    Runtime& rt = runtime();
    const uint64_t frame = rt.time().frameCount;
    Ref<GameManager> self(this);
    leaving_.pending = true;
    if (!rt.LoadScene(scene)) {
        UndoLeaving();
        return false;
    }
    if (self) leaving_.frame = frame;
    return true;
}

void GameManager::UndoLeaving() {
    Runtime& rt = runtime();
    rt.log().Write("The level goes on: the scene it asked for did not load");
    PrefStore& prefs = rt.prefs();
    // A key that was missing reads as "" and 0, which is what it is set back to.
    if (prefs.GetString(pref_keys::kState) != leaving_.state)
        prefs.SetString(pref_keys::kState, leaving_.state);
    if (prefs.GetInt(pref_keys::kUnlockedLevels) != leaving_.unlockedLevels)
        prefs.SetInt(pref_keys::kUnlockedLevels, leaving_.unlockedLevels);
    if (Loading) Loading->SetActive(false);
    if (Ads* ads = Ads::instance(rt); ads && leaving_.bannerHidden) ads->showAdmobSmartBanner();
    leaving_ = {};
}

void GameManager::AddCash(int32_t mCash) {
    totalEarning = WrapAdd32(totalEarning, mCash);
}

void GameManager::AddCoin(int32_t mCoin) {
    totalPoints = WrapAdd32(totalPoints, mCoin);
    if (GameEconomy* economy = gameEconomy.get()) {
        economy->TempPoints = WrapAdd32(economy->TempPoints, mCoin);
        economy->UpdateUI();
    }
}

void GameManager::AddFuel(int32_t /*mFuel*/) {}

void GameManager::Repair() {}

void GameManager::CarSoundOff() {
    if (SceneObject* car = vehicle.get())
        if (Car* c = car->GetComponent<Car>()) c->SoundOff();
}

void GameManager::CarSoundOn() {
    if (SceneObject* car = vehicle.get())
        if (Car* c = car->GetComponent<Car>()) c->SoundOn();
}

void GameManager::SetCameraEnabled(bool on) {
    if (CarCamera* camera = carCamera.get()) camera->SetEnabled(on);
}

void GameManager::ShowDialogueOf(const Ref<SceneObject>& window) {
    if (SceneObject* w = window.get())
        if (Dialogue* d = w->GetComponent<Dialogue>()) d->ShowDialogue();
}

void GameManager::ShowLoading() {
    if (Loading) Loading->SetActive(true);
}

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.field("testMode", &GameManager::testMode);
    t.field("PauseDialogue", &GameManager::PauseDialogue);
    t.field("LevelCompleteDialogue", &GameManager::LevelCompleteDialogue);
    t.field("LevelFailDialogue", &GameManager::LevelFailDialogue);
    t.field("TimeText", &GameManager::TimeText);
    t.field("currentHealthText", &GameManager::currentHealthText);
    t.field("totalHealthText", &GameManager::totalHealthText);
    t.field("gameEconomy", &GameManager::gameEconomy);
    t.field("carCamera", &GameManager::carCamera);
    t.field("carControllerV3", &GameManager::carControllerV3);  // set at level start
    t.field("Loading", &GameManager::Loading);
    t.field("Vehicles", &GameManager::Vehicles);
    t.field("Levels", &GameManager::Levels);
    // Runtime values: the scene leaves them alone; the automation driver reads and raises them.
    t.field("vehicle", &GameManager::vehicle);
    t.field("level", &GameManager::level);
    t.field("LevelComplete", &GameManager::LevelComplete);
    t.field("GameOver", &GameManager::GameOver);
    t.field("levelClearTime", &GameManager::levelClearTime);
    t.field("levelClearEarning", &GameManager::levelClearEarning);
    t.field("levelClearPoints", &GameManager::levelClearPoints);
    t.field("totalTime", &GameManager::totalTime);
    t.field("totalPoints", &GameManager::totalPoints);
    t.field("totalEarning", &GameManager::totalEarning);
    t.field("gamePause", &GameManager::gamePause);
    t.field("health", &GameManager::health);
    t.field("levelNo", &GameManager::levelNo);
    t.field("vehicleNo", &GameManager::vehicleNo);
    t.method("hitDamage", &GameManager::hitDamage);
    t.method("Pause", &GameManager::Pause);
    t.method("Resume", &GameManager::Resume);
    t.method("Restart", &GameManager::Restart);
    t.method("Next", &GameManager::Next);
    t.method("Home", &GameManager::Home);
    t.method("AddCash", &GameManager::AddCash);
    t.method("AddCoin", &GameManager::AddCoin);
    t.method("AddFuel", &GameManager::AddFuel);
    t.method("Repair", &GameManager::Repair);
}

}  // namespace parkade
