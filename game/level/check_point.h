#pragma once
// Check points carried by the course data; neither has any behaviour yet.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class CheckPointManager : public Component {
public:
    static constexpr std::string_view kTypeName = "CheckPointManager";
};

class CheckPoint : public Component {
public:
    static constexpr std::string_view kTypeName = "CheckPoint";

    Ref<CheckPointManager> checkPointManager;

    static void Reflect(TypeBuilder<CheckPoint>& t) {
        t.field("checkPointManager", &CheckPoint::checkPointManager);
    }
};

}  // namespace parkade
