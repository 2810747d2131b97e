/*
 * Passes hurdle contacts on to the level controller as damage and switches the sound object.
 * CollisionEnter clears reciveHit and HitOn sets it again, so contacts in between cost nothing.
 */
#include "game/level/car.h"

#include <string>

#include "engine/core/runtime.h"

namespace parkade {

void Car::FirstFrame() {
    SoundObj = object().FindChild("All Audio Sources");
    if (!SoundObj)
        runtime().log().Write(
            "Car on \"" + object().name() +
            "\" has no child named \"All Audio Sources\"; its sound stays as it is");
}

void Car::CollisionEnter(const Collision& contact) {
    const SceneObject* other = contact.other.get();
    if (!other || other->tag() != "Hurdle") return;
    // Contacts at 0, 2 and 4 s: the first costs a point, the second none, and the third costs
    // again because the first contact's HitOn came at 3 s.
    if (reciveHit) {
        if (gameManager) gameManager->hitDamage(1);
        reciveHit = false;
    }
    // Every contact schedules its own re-arm; the first one due wins.
    Schedule(kHitCoolDown, &Car::HitOn);
}

void Car::HitOn() {
    reciveHit = true;
}

void Car::SoundOn() {
    if (SoundObj) SoundObj->SetActive(true);
}

void Car::SoundOff() {
    if (SoundObj) SoundObj->SetActive(false);
}

void Car::Reflect(TypeBuilder<Car>& t) {
    t.field("gameManager", &Car::gameManager);
    t.field("SoundObj", &Car::SoundObj);
    t.method("HitOn", &Car::HitOn);
    t.method("SoundOn", &Car::SoundOn);
    t.method("SoundOff", &Car::SoundOff);
}

}  // namespace parkade
