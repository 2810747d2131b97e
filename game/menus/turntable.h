#pragma once
// Turns its object about the vertical axis at a steady rate of real time (the showroom's
// vehicle behind the menus).
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class Turntable : public Component {
public:
    static constexpr std::string_view kTypeName = "Turntable";

    float degreesPerSecond = 18;

    void Created() override;  // turns on from where the scene placed it
    void Frame() override;

    static void Reflect(TypeBuilder<Turntable>& t);

private:
    float angle_ = 0;
};

}  // namespace parkade
