/*
 * Drives the start-up load across frames. Loading hands itself to the LevelLoader, which takes
 * over its object and bar and then runs a sequence that polls the load once a frame. The sequence
 * ends when the load is done, has failed or could not start.
 */
#include "game/menus/loading.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"

namespace parkade {

float LoadBarValue(float engineProgress) {
    // A progress of 0.45 gives 0.5 and 0.9 gives 1; anything above stays at 1.
    return std::clamp(engineProgress / 0.9f, 0.0f, 1.0f);
}

void Loading::FirstFrame() {
    runtime().prefs().SetString(pref_keys::kState, "MainMenu");
    if (LevelLoader* loader = levelLoader.get()) loader->LoadLevel("Selection", Ref<Loading>(*this));
}

void Loading::Reflect(TypeBuilder<Loading>& t) {
    t.field("levelLoader", &Loading::levelLoader);
    t.field("slider", &Loading::slider);
}

void LevelLoader::LoadLevel(std::string SceneName, Ref<Loading> loading) {
    // Without a caller the loader keeps the screen and bar it already has.
    if (Loading* caller = loading.get()) {
        LoadingScrene = Ref<SceneObject>(caller->object());
        slider = caller->slider;
    }
    StartSequence(LoadAsynchronously(std::move(SceneName)));
}

// The name is taken by value because the sequence outlives the call that started it and still
// needs the name for the failure message.
Sequence LevelLoader::LoadAsynchronously(std::string sceneName) {
    auto operation = runtime().LoadSceneAsync(sceneName);
    if (LoadingScrene) LoadingScrene->SetActive(true);
    if (!operation) co_return;  // no such scene: logged by the engine
    while (!operation->isDone) {
        // Looked at on every pass, since otherwise only isDone ends the loop.
        if (operation->failed) {
            runtime().log().Write("Loading \"" + sceneName + "\" failed; staying on this screen");
            co_return;
        }
        progressValue = LoadBarValue(operation->progress);
        if (Slider* bar = slider.get()) bar->SetValue(progressValue);
        co_await NextFrame{};
    }
}

void LevelLoader::Reflect(TypeBuilder<LevelLoader>& t) {
    t.field("LoadingScrene", &LevelLoader::LoadingScrene);
    t.field("slider", &LevelLoader::slider);
    t.field("progressValue", &LevelLoader::progressValue);
}

}  // namespace parkade
