#pragma once
// The start-up loading screen: stores the menu's opening screen and has its LevelLoader load the
// menu scene in the background while the bar fills.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"

namespace parkade {

class LevelLoader;

class Loading : public Component {
public:
    static constexpr std::string_view kTypeName = "Loading";

    Ref<LevelLoader> levelLoader;
    Ref<Slider> slider;

    void FirstFrame() override;

    static void Reflect(TypeBuilder<Loading>& t);
};

class LevelLoader : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelLoader";

    Ref<SceneObject> LoadingScrene;  // replaced by the caller's screen
    Ref<Slider> slider;              // replaced by the caller's bar
    float progressValue = 0;

    // Starts the background load; the engine switches scenes by itself once it is done. A load
    // that cannot start or that fails leaves this scene running and says so in the log.
    void LoadLevel(std::string SceneName, Ref<Loading> loading);

    static void Reflect(TypeBuilder<LevelLoader>& t);

private:
    Sequence LoadAsynchronously(std::string sceneName);
};

// The bar's value for the engine's load progress: full once the engine reports 0.9.
float LoadBarValue(float engineProgress);

}  // namespace parkade
