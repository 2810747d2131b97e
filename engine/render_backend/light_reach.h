#pragma once
// Which of a frame's local lights can light an object: those whose range reaches its world
// bounds. A software rasteriser pays for every light in the shader on every pixel, so each object
// is drawn with only the lights that can touch it.
#include <cstdint>
#include <span>

#include "engine/render_backend/render_types.h"

namespace parkade {

// The world box that holds all a light can light: the cube round its sphere of reach, for a spot
// only the part that holds its cone (the cone's apex and the cap of the sphere it ends in).
void LightReachBounds(const LocalLightData& light, Vec3& mn, Vec3& mx);

// Writes the indices (into `lights`, in their order) of the lights whose sphere of reach meets
// the box [mn, mx] (and, for a spot, whose LightReachBounds do) into `out`, at most out.size()
// of them, and returns how many it wrote. A light with no range or intensity reaches nothing.
size_t LightsReachingBox(std::span<const LocalLightData* const> lights, Vec3 mn, Vec3 mx,
                         std::span<uint8_t> out);

}  // namespace parkade
