#pragma once
// What the car's sounds should be doing, worked out by the car controller every step. The
// sound sources live under the car's child object "All Audio Sources"; a player of those
// sources reads this state (pitch and volume of the engine loop, the tyre squeal, one hit
// sound per new collision). With that child switched off the car is silent.
#include <cstdint>

namespace parkade {

struct VehicleSoundState {
    bool audible = false;    // "All Audio Sources" is switched on
    float enginePitch = 1;   // 1 at idle, rising with engine speed
    float engineVolume = 0;  // 0..1, rising with load (throttle) and speed
    float skidVolume = 0;    // 0..1, how hard the tyres on the ground slide
    uint32_t hits = 0;       // collisions so far; play a hit sound each time it grows
    float lastHitSpeed = 0;  // m/s of the latest collision, for its loudness
};

}  // namespace parkade
