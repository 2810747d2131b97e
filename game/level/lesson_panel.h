#pragma once
// A level's lesson: a panel of driving hints that shows at the start and gets out of the way.
// Once the vehicle has moved `moveDistance` from where it started, the panel stays
// `secondsAfterMoving` seconds of game time more, then fades out over `fadeSeconds` and switches
// off. It switches off at once when the level ends, so it never shows under a result window.
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/level/game_manager.h"

namespace parkade {

class LessonPanel : public Component {
public:
    static constexpr std::string_view kTypeName = "LessonPanel";

    Ref<GameManager> gameManager;
    Ref<SceneObject> panel;
    float moveDistance = 1;         // metres
    float secondsAfterMoving = 3;   // game time
    float fadeSeconds = 0.6f;

    void FirstFrame() override;
    void Frame() override;
    static void Reflect(TypeBuilder<LessonPanel>& t);

private:
    void Hide();
    void SetAlpha(float alpha);

    std::vector<Ref<Graphic>> graphics_;  // the panel's pictures and texts, faded together
    Vec3 start_;
    bool moved_ = false;
    double movedAt_ = 0;
};

}  // namespace parkade
