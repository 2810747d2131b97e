#pragma once
// Builds flat-shaded low-poly meshes: every triangle gets its own three vertices carrying the face
// normal, so facets read clearly under one directional light. Shapes are added in the builder's
// current placement (a transform) and colour; texture coordinates are taken from the final mesh
// position by projecting on the face's dominant axis, in metres divided by the uv scale, so a
// tiling texture keeps one density across parts of different sizes.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/asset_data.h"
#include "engine/assets/colors.h"
#include "engine/math/mat4.h"

namespace parkade {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    void SetTransform(const Mat4& m);
    void SetColor(Color c) { color_ = c; }
    // Metres per texture repeat for projected texture coordinates.
    void SetUvScale(float metresPerRepeat) { uvScale_ = metresPerRepeat; }
    // Every vertex added while set gets this uv, whatever the shape gives it: one cell of a
    // palette texture colours the part, so swapping the texture recolours parts one by one.
    void SetFixedUv(std::optional<Vec2> uv) { fixedUv_ = uv; }

    // Counter-clockwise seen from the front; a degenerate triangle is dropped.
    void Triangle(Vec3 a, Vec3 b, Vec3 c);
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud);

    // Six quads between eight corners: bottom face first (-x-z, +x-z, +x+z, -x+z), then the top
    // face in the same order. Any convex "deformed box" (a tapered cabin, a wedge) fits.
    void Hexahedron(const std::array<Vec3, 8>& corners);
    void Box(Vec3 center, Vec3 size);
    // A box whose top face is shrunk by `inset` on each side of x and z (a bevelled roof).
    void TaperedBox(Vec3 center, Vec3 size, float insetX, float insetZ);
    // A profile of (radius, height) points, bottom to top, turned around the y axis. Ends whose
    // radius is not zero are closed with flat caps.
    // With `caps` false the profile is left open (pass a closed loop, counter-clockwise in the
    // (radius, height) plane, for a solid ring such as a tyre).
    void Lathe(std::span<const Vec2> profile, int segments, bool caps = true);
    void Cylinder(Vec3 base, float radius, float height, int segments);
    void Cone(Vec3 base, float radius, float height, int segments);

    // An upright prism between y0 and y1 over an outline in the x-z plane whose points run by
    // increasing angle atan2(z, x) around the origin and which every ray from the origin crosses
    // once (a star, a cross, a disc).
    void Prism(std::span<const Vec2> outline, float y0, float y1);

    // Copies another mesh through `m` (on top of the current transform), multiplying colours.
    void Append(const MeshData& other, const Mat4& m, Color tint = Color::White());

    MeshData Build() &&;

private:
    void Emit(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, bool projectUv,
              const Color* colors);

    MeshData mesh_;
    Mat4 transform_;
    bool mirrored_ = false;
    Color color_ = Color::White();
    float uvScale_ = 1.0f;
    std::optional<Vec2> fixedUv_;
};

}  // namespace parkade
