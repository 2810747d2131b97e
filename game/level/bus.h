#pragma once
// The bus's camera button: steps through the bus's cameras, one switched on at a time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class Bus : public Component {
public:
    static constexpr std::string_view kTypeName = "Bus";

    std::vector<Ref<SceneObject>> Cameras;  // in the order they are stepped through
    int32_t selectedCamera = 0;             // the camera in use
    Ref<GameManager> gameManager;           // carried; not used

    void ChangeCamera();
    void setArrayFalse(std::vector<Ref<SceneObject>> mArray);

    static void Reflect(TypeBuilder<Bus>& t);
};

}  // namespace parkade
