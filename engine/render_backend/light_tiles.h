#pragma once
// A large object near several lamps (the ground, a long road) pays on every pixel for every lamp
// that reaches any part of it, though each lamp lights only the part inside its reach. Cutting
// the object's place on the screen into tiles, each drawn with only the lamps whose reach can
// show in it, makes most pixels pay for one or two lamps instead of six.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render_backend/render_types.h"

namespace parkade {

// Pixels of the target, origin at the bottom left as GL's scissor takes them.
struct LitTile {
    int x = 0, y = 0, width = 0, height = 0;
    uint8_t lights = 0;  // bit k: the k-th of the lights passed to Split
};

// The rectangle of the target, in pixels and rounded outwards, that holds the part of the world
// box [mn, mx] in front of the plane at clip w = `nearW` (the camera's near plane); false when
// no part is in front or the rectangle misses the target.
bool BoxOnTarget(const Mat4& viewProj, Vec3 mn, Vec3 mx, float nearW, int width, int height,
                 LitTile& out);

class LightTiler {
public:
    // Cuts the part of the target the box [mn, mx] covers into tiles of `tile` pixels, marks on
    // each the lights (at most eight) whose reach (LightReachBounds), cut to the box, shows in
    // it, and merges neighbours with the same lights into rectangles. They cover every pixel of
    // the box's rectangle once.
    const std::vector<LitTile>& Split(const Mat4& viewProj, float nearW, Vec3 mn, Vec3 mx,
                                      std::span<const LocalLightData* const> lights, int width,
                                      int height, int tile);

private:
    std::vector<uint8_t> masks_;
    std::vector<LitTile> out_;
};

}  // namespace parkade
