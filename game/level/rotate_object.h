#pragma once
// Spins its object about its own x, y and z axes (each that is set, in that order) at `speed`
// degrees per second of game time.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class RotateObject : public Component {
public:
    static constexpr std::string_view kTypeName = "RotateObject";

    float speed = 0;  // degrees per second
    bool x = false, y = false, z = false;

    void Frame() override;

    static void Reflect(TypeBuilder<RotateObject>& t);
};

}  // namespace parkade
