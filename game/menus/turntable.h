#pragma once
// Turns its object about the vertical axis at a steady rate of real time (the showroom's
// vehicle behind the menus). It comes to rest when the player has done nothing for a while, so
// that a menu left open draws no frames, and turns on at the next key, click or button.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class Turntable : public Component {
public:
    static constexpr std::string_view kTypeName = "Turntable";

    float degreesPerSecond = 18;
    float restAfterSeconds = 20;

    void Created() override;  // turns on from where the scene placed it
    void Frame() override;
    bool resting() const { return idle_ >= restAfterSeconds; }

    static void Reflect(TypeBuilder<Turntable>& t);

private:
    float angle_ = 0;
    float idle_ = 0;  // real seconds since the player last did anything
};

}  // namespace parkade
