#pragma once
// A sphere of view directions around the camera whose vertices carry the sky texture's
// coordinates (longitude across, zenith to nadir down), so the sky shader looks them up
// interpolated instead of working out two inverse trigonometric functions per pixel.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace parkade {

struct SkyDome {
    std::vector<Vec3> directions;  // unit length
    std::vector<Vec2> uvs;         // u = atan2(x, z) / 2π + 0.5, v = acos(y) / π
    std::vector<uint32_t> indices;
};

// `segments` around (≥ 3), `rings` from zenith to nadir (≥ 2). The seam at u = 0 / 1 has its
// own column of vertices, and each pole one vertex per segment, so nothing interpolates across
// the wrap.
SkyDome BuildSkyDome(int segments, int rings);

}  // namespace parkade
