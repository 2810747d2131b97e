/*
 * Runs one level from set-up to its end window. Created reads the stored level and vehicle
 * numbers, switches on the matching objects, hands the car to the camera and copies the level's
 * time and health. Frame then counts the time down and tests the end conditions, which other
 * components raise through LevelComplete or hitDamage. UpdatePause stops further frames once an
 * end has been handled. Pause and Resume hold and release the running level, while Restart, Next
 * and Home leave it by loading a scene.
 */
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
    // Numbers count from 1: with 5 elements, a stored 0 or 6 logs a line and becomes 1. With an
    // empty list the number comes back unchanged, and Element then yields null for it.
    if (number >= 1 && static_cast<size_t>(number) <= count) return number;
    std::string lower(what);
    // Shifts the first letter by ASCII arithmetic, so `what` must start with a capital from A to
    // Z, as both callers' words do.
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (count == 0)
        rt.log().Write("This scene has no " + lower + "s; nothing is switched on for " + lower +
                       " " + std::to_string(number));
    else
        rt.log().Write(std::string(what) + " " + std::to_string(number) +
                       " is not in this scene; playing " + lower + " 1");
    return count == 0 ? number : 1;
}

// Takes the same 1-based number as CheckedNumber and tests the range again, because an empty list
// lets any number through.
SceneObject* Element(const std::vector<Ref<SceneObject>>& list, int32_t number) {
    if (number < 1 || static_cast<size_t>(number) > list.size()) return nullptr;
    return list[static_cast<size_t>(number) - 1].get();
}

}  // namespace

void GameManager::Created() {
    Runtime& rt = runtime();
    PrefStore& prefs = rt.prefs();
    // Test mode overwrites the stored choice itself, so Next and a restarted level read level 1 as
    // well.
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
    // Comes after the vehicle has been found, because this call also moves it to the level's start
    // point.
    if (level) setGameLevelValues(*level);
}

void GameManager::FirstFrame() {
    if (Ads* ads = Ads::instance(runtime())) ads->showAdmobSmartBanner();
}

// Without a record, time and health keep the values they had; if totalTime is then zero or less,
// the first unpaused-by-end Frame treats it as time up.
void GameManager::setGameLevelValues(SceneObject& mLevel) {
    const GameLevel* record = mLevel.GetComponent<GameLevel>();
    if (!record) {
        runtime().log().Write("Level \"" + mLevel.name() +
                              "\" has no GameLevel; it has no time or health");
        return;
    }
    totalTime = record->levelTotalTime;
    // Keeps the full time, while totalTime is counted down from the same value.
    levelClearTime = record->levelTotalTime;
    if (SceneObject* car = vehicle.get(); car && record->StartPoint) {
        car->SetPosition(record->StartPoint->position());
        car->SetRotation(record->StartPoint->rotation());
    }
    health = record->playerHealth;
    SetNumber(currentHealthText, health);
    SetNumber(totalHealthText, health);
}

// Each end condition is tested on its own: complete and time up in one frame open both windows.
void GameManager::Frame() {
    // Set by each end branch below, so the windows and analytics events of an ending come once and
    // the countdown stops with them.
    if (UpdatePause) return;
    // Counted before the tests, so the frame that brings totalTime to zero also ends the level.
    TimeCounter();
    Runtime& rt = runtime();
    if (LevelComplete) {
        SetCameraEnabled(false);
        CarSoundOff();
        if (GameEconomy* economy = gameEconomy.get()) {
            // The fixed 100 for completing a level goes to the economy's TempEarning; totalEarning
            // is not touched.
            economy->TempEarning = WrapAdd32(economy->TempEarning, 100);
            economy->UpdateUI();
        }
        ShowDialogueOf(LevelCompleteDialogue);
        rt.analytics().CustomEvent("Level " + std::to_string(levelNo) + " Complete");
        // Only completion makes the body kinematic; the two failure branches leave it as it is.
        if (SceneObject* car = vehicle.get())
            if (RigidBody* body = car->GetComponent<RigidBody>()) body->SetKinematic(true);
        UpdatePause = true;
    }
    if (totalTime <= 0) {
        SetCameraEnabled(false);
        CarSoundOff();
        ShowDialogueOf(LevelFailDialogue);
        rt.analytics().CustomEvent("Level " + std::to_string(levelNo) + " Time Up");
        UpdatePause = true;
    }
    if (GameOver) {
        SetCameraEnabled(false);
        CarSoundOff();
        ShowDialogueOf(LevelFailDialogue);
        rt.analytics().CustomEvent("Level " + std::to_string(levelNo) + " Failed");
        UpdatePause = true;
    }
}

// Minutes and seconds of the whole seconds left, no leading zeros: 125.7 s shows "2:5".
void GameManager::TimeCounter() {
    // Holds the countdown by itself, whatever the time scale is while the level is paused.
    if (gamePause) return;
    totalTime -= runtime().time().deltaTime;
    // Truncated toward zero; a time outside the int range (or not a number) cannot be shown.
    const float clamped = std::isnan(totalTime) ? 0.0f : std::clamp(totalTime, -2.0e9f, 2.0e9f);
    const auto s = static_cast<int32_t>(clamped);
    // The clamp limits the minutes to 9 characters with a sign (-33333333), and the colon and
    // seconds add at most 4, so 32 is ample. to_chars writes no terminator; the length comes from
    // `end`.
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + 15, s / 60).ptr;
    *end++ = ':';
    end = std::to_chars(end, buffer + sizeof buffer, s % 60).ptr;
    if (Text* t = TimeText.get())
        t->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

// Only raises the flag: with health 1, a hit of 1 shows 0 and sets GameOver, and Frame opens the
// fail window when it next tests it.
void GameManager::hitDamage(int32_t value) {
    health -= value;
    SetNumber(currentHealthText, health);
    if (health <= 0) GameOver = true;
}

// Stops the clock through the time scale and the countdown through gamePause; Resume has to undo
// both, along with the camera, sound and window.
void GameManager::Pause() {
    SetCameraEnabled(false);
    CarSoundOff();
    runtime().SetTimeScale(0);
    gamePause = true;
    if (PauseDialogue) PauseDialogue->SetActive(true);
    if (Ads* ads = Ads::instance(runtime())) ads->showAdmobInterstitial();
}

void GameManager::Resume() {
    SetCameraEnabled(true);
    CarSoundOn();
    // Sets the normal pace outright; a different scale in force before Pause is not restored.
    runtime().SetTimeScale(1);
    gamePause = false;
    if (PauseDialogue) PauseDialogue->SetActive(false);
}

// The time scale belongs to the runtime and may still be 0 from Pause, so it is reset before the
// scene is loaded. The stored level and vehicle stay as they are, so Created picks the same pair
// again.
void GameManager::Restart() {
    runtime().SetTimeScale(1);
    ShowLoading();
    if (Ads* ads = Ads::instance(runtime())) {
        ads->hideAdmobSmartBanner();
        ads->showAdmobInterstitial();
    }
    LoadOrStay(kGamePlayScene);
}

// The next level is unlocked only when the level just played was the highest unlocked one and
// is not the scene's last.
void GameManager::Next() {
    Runtime& rt = runtime();
    rt.SetTimeScale(1);
    ShowLoading();
    PrefStore& prefs = rt.prefs();
    // Read from the store, not from levelNo, which CheckedNumber may have replaced by 1.
    const int32_t played = prefs.GetInt(pref_keys::kLevel);
    const int32_t unlocked = prefs.GetInt(pref_keys::kUnlockedLevels);
    // With 10 levels and 4 unlocked, playing level 4 stores 5, replaying level 2 changes nothing,
    // and level 10 unlocks nothing further. The count is compared as 64-bit signed, so no size is
    // cut short.
    if (played < static_cast<int64_t>(Levels.size()) && played >= unlocked)
        prefs.SetInt(pref_keys::kUnlockedLevels, unlocked + 1);
    if (Ads* ads = Ads::instance(runtime())) {
        ads->hideAdmobSmartBanner();
        ads->showAdmobInterstitial();
    }
    // Next and Home load the same scene; this stored word is what tells the two apart.
    prefs.SetString(pref_keys::kState, "LevelSelection");
    LoadOrStay(kSelectionScene);
}

// The load takes effect after this frame, so the advert calls after it still run.
void GameManager::Home() {
    Runtime& rt = runtime();
    rt.SetTimeScale(1);
    ShowLoading();
    rt.prefs().SetString(pref_keys::kState, "MainMenu");
    LoadOrStay(kSelectionScene);
    if (Ads* ads = Ads::instance(runtime())) {
        ads->hideAdmobSmartBanner();
        ads->showAdmobInterstitial();
    }
}

// Changes only this level's total; AddCoin below also passes its amount to the economy and
// refreshes its display.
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

// Goes through the vehicle's Car component, which holds the sound object; without a vehicle or a
// Car nothing changes.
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

// Opens a window through its Dialogue component, and does nothing if it has none; PauseDialogue is
// instead switched on directly.
void GameManager::ShowDialogueOf(const Ref<SceneObject>& window) {
    if (SceneObject* w = window.get())
        if (Dialogue* d = w->GetComponent<Dialogue>()) d->ShowDialogue();
}

void GameManager::ShowLoading() {
    if (Loading) Loading->SetActive(true);
}

// A scene that is not in the game yet leaves the player where they are, not behind the
// loading screen.
void GameManager::LoadOrStay(std::string_view scene) {
    // When the load is refused only the loading screen is undone; the time scale and any
    // preferences the caller has set stay changed.
    if (runtime().LoadScene(scene)) return;
    if (Loading) Loading->SetActive(false);
}

// The quoted names are separate from the C++ members: renaming a member leaves its registered name
// as it was until the string is changed too.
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
