#pragma once
// How large a scene item looks from the camera, so the renderer can skip what would cover less
// than a pixel or two and draw a cheaper mesh for what covers only a few. A software rasteriser
// shades every vertex it is given, however far away: thousands of distant props cost the frame
// more than the pixels they cover are worth. Judged by projected size, never by distance alone,
// so a far building stays.
#include "engine/math/vec.h"
#include "engine/render_backend/render_types.h"

namespace parkade {

class ScreenSizeCull {
public:
    // `sceneRows`: the height in pixels of the picture the scene is drawn into (the window's
    // height times the quality level's render scale).
    ScreenSizeCull(const CameraData& camera, int sceneRows, const ScreenSizeLimits& limits);

    // The radius in pixels of the bounding sphere of the world box [mn, mx] whose centre lies
    // `depth` metres in front of the camera; infinite when the camera is inside the sphere or
    // the sphere is not wholly in front of it.
    float RadiusPixels(Vec3 mn, Vec3 mx, float depth) const;

    // `radiusPixels` from RadiusPixels.
    bool TooSmall(float radiusPixels) const { return radiusPixels < limits_.cullBelowPixels; }
    bool Far(float radiusPixels) const { return radiusPixels < limits_.farMeshBelowPixels; }

private:
    float pixelsPerSlope_;  // the picture's half height over the tangent of half the view angle
    ScreenSizeLimits limits_;
};

}  // namespace parkade
