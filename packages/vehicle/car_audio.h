#pragma once
// Plays a car's sounds from what its controller works out each step (CarController::sound()):
// the engine loop's pitch and volume, a tyre squeal looping while the tyres slide, and a knock
// on each new collision, louder the harder the hit.
//
// Sits on the car's "All Audio Sources" child, with its sources on children of that object, so
// switching that child off silences the car: the sources stop as their objects go off, and this
// component stops with them. Hits while the car is silent are not played later. A voice left
// empty is found on the child of its default name, or made there with the game's clip.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "packages/vehicle/vehicle_sound_state.h"

namespace parkade {

class AudioSource;
class CarController;

class CarAudio final : public Component {
public:
    static constexpr std::string_view kTypeName = "CarAudio";
    static constexpr std::string_view kEngineChild = "Engine";
    static constexpr std::string_view kSkidChild = "Tyre Squeal";
    static constexpr std::string_view kHitChild = "Hit";

    // Each source's own volume, as it was when the car was made, is its loudest: the
    // controller's 0..1 figures scale it.
    Ref<AudioSource> engineSound, skidSound, hitSound;
    float followRate = 12;     // per second: how fast the engine sound follows the controller
    float skidStart = 0.08f;   // squeal volume at which the loop starts (stops at half of it)
    float minHitSpeed = 0.5f;  // m/s; gentler touches make no sound
    float fullHitSpeed = 8;    // m/s; hits this hard or harder play at full volume

    CarController* car() const { return car_.get(); }

    void Created() override;
    void Enabled() override;
    void AfterFrame() override;
    static void Reflect(TypeBuilder<CarAudio>& t);

private:
    void UpdateEngine(const VehicleSoundState& s, float dt);
    void UpdateSkid(const VehicleSoundState& s);
    void UpdateHits(const VehicleSoundState& s);

    Ref<CarController> car_;
    float engineFull_ = 1, skidFull_ = 1, hitFull_ = 1;
    float pitch_ = 1, volume_ = 0;  // followed values
    float appliedPitch_ = -1, appliedVolume_ = -1;
    uint32_t hits_ = 0;
    bool snap_ = true;          // the next frame takes the controller's values as they are
    bool startEngine_ = false;  // start the loop once the sources are on
    bool skidding_ = false;
};

}  // namespace parkade
