#pragma once
// The stars of a level's best run under its tile on level selection; the row stays hidden until
// the level has been completed.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class Image;

class LevelBest : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelBest";

    Ref<SceneObject> Row;
    Ref<Image> Star1, Star2, Star3;

    void Created() override;
    // Shows `stars` of three filled (0 hides the row).
    void ShowStars(int stars);

    static void Reflect(TypeBuilder<LevelBest>& t);
};

}  // namespace parkade
