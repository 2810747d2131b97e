#pragma once
// Slides its object's local x to 512 and back over 15 s each way, for ever (a sweeping light).
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class LightMove : public Component {
public:
    static constexpr std::string_view kTypeName = "LightMove";
    static constexpr float kTargetX = 512;
    static constexpr double kLegSeconds = 15;

    void FirstFrame() override;
};

}  // namespace parkade
