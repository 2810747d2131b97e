#include "engine/render_backend/screen_size_cull.h"

#include <cmath>
#include <limits>

namespace parkade {

ScreenSizeCull::ScreenSizeCull(const CameraData& camera, int sceneRows,
                               const ScreenSizeLimits& limits)
    : limits_(limits) {
    constexpr float kDegrees = 3.14159265f / 180;
    float halfTan = std::tan(camera.fovYDegrees * 0.5f * kDegrees);
    pixelsPerSlope_ = halfTan > 0 ? static_cast<float>(sceneRows) * 0.5f / halfTan : 0;
}

float ScreenSizeCull::RadiusPixels(Vec3 mn, Vec3 mx, float depth) const {
    float r = (mx - mn).Length() * 0.5f;
    // A sphere r from the eye along the view spans r / sqrt(d² - r²) of the slope; measured with
    // the depth, not the distance, an item off to the side is taken for larger, never smaller.
    if (!(depth > r) || !(pixelsPerSlope_ > 0)) return std::numeric_limits<float>::infinity();
    return pixelsPerSlope_ * r / std::sqrt(depth * depth - r * r);
}

}  // namespace parkade
