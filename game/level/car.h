#pragma once
// On every vehicle: a hurdle hit costs one health point, then damage rests until a HitOn
// scheduled by a hurdle contact re-arms it (3 s of game time after each contact); and the
// vehicle's sounds are switched off and on for the level controller.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class Car : public Component {
public:
    static constexpr std::string_view kTypeName = "Car";
    static constexpr double kHitCoolDown = 3.0;  // seconds of game time

    Ref<GameManager> gameManager;
    Ref<SceneObject> SoundObj;  // the vehicle's "All Audio Sources" child, found on the first frame

    void FirstFrame() override;
    void CollisionEnter(const Collision& contact) override;

    void HitOn();
    void SoundOn();
    void SoundOff();

    static void Reflect(TypeBuilder<Car>& t);

private:
    bool reciveHit = true;  // whether the next hurdle contact costs health
};

}  // namespace parkade
