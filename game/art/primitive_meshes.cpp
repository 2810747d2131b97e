#include "game/art/primitive_meshes.h"

#include <cmath>
#include <numbers>

#include "engine/assets/mesh_builder.h"
#include "engine/assets/noise.h"
#include "game/art/vehicle_layout.h"

namespace parkade {

MeshData BuildBox() {
    MeshBuilder b("box");
    b.Box({0, 0.5f, 0}, {1, 1, 1});
    return std::move(b).Build();
}

MeshData BuildCylinder() {
    MeshBuilder b("cylinder");
    b.Cylinder({0, 0, 0}, 0.5f, 1, 16);
    return std::move(b).Build();
}

MeshData BuildCone() {
    MeshBuilder b("cone");
    b.Cone({0, 0, 0}, 0.5f, 1, 16);
    return std::move(b).Build();
}

MeshData BuildRamp() {
    MeshBuilder b("ramp");
    // A box whose top back edge is folded down onto the bottom one; the builder drops the
    // collapsed faces.
    b.Hexahedron({Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{0.5f, 0, 0.5f},
                  Vec3{-0.5f, 0, 0.5f}, Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 0, -0.5f},
                  Vec3{0.5f, 1, 0.5f}, Vec3{-0.5f, 1, 0.5f}});
    return std::move(b).Build();
}

MeshData BuildPlane() {
    return BuildTiledPlane("plane", 1, 1, 1, true);
}

MeshData BuildTiledPlane(std::string name, float width, float length, float metresPerRepeat,
                         bool tileAcross) {
    MeshBuilder b(std::move(name));
    float hx = width * 0.5f, hz = length * 0.5f;
    float u = tileAcross ? width / metresPerRepeat : 1.0f, v = length / metresPerRepeat;
    b.Quad({-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {0, 0}, {0, v}, {u, v}, {u, 0});
    return std::move(b).Build();
}

MeshData BuildRoadBend(std::string name, float turnDegrees, float leavingRepeat) {
    constexpr float kHalfWidth = 4, kPieceScale = 0.2f;
    const float half = turnDegrees * 0.5f * std::numbers::pi_v<float> / 180;
    const float mitre = std::tan(half);
    // Far enough from the joint to cover where the two straight pieces overlap.
    const float reach = 2 * kHalfWidth * std::fabs(std::tan(2 * half)) + 1;
    MeshBuilder b(std::move(name));
    b.SetTransform(Mat4::Scaling({1, 1, 1 / kPieceScale}));
    // One road's end in its own frame (x across, z along, the joint at z = 0), turned to
    // `heading` about the joint; the texture runs on as on the straight piece it continues.
    auto piece = [&](float heading, float repeat, float zLeftStart, float zLeftEnd,
                     float zRightStart, float zRightEnd) {
        const Vec3 right{std::cos(heading), 0, -std::sin(heading)};
        const Vec3 forward{std::sin(heading), 0, std::cos(heading)};
        auto at = [&](float x, float z) { return right * x + forward * z; };
        auto uv = [&](float x, float z) {
            return Vec2{(x + kHalfWidth) / (2 * kHalfWidth), z / repeat};
        };
        const float l = -kHalfWidth, r = kHalfWidth;
        b.Quad(at(l, zLeftStart), at(l, zLeftEnd), at(r, zRightEnd), at(r, zRightStart),
               uv(l, zLeftStart), uv(l, zLeftEnd), uv(r, zRightEnd), uv(r, zRightStart));
    };
    // The road arriving, heading half the turn to the left of the piece, up to the mitre line;
    // the road leaving, half the turn to the right, from it.
    piece(-half, 8, -reach, -mitre * -kHalfWidth, -reach, -mitre * kHalfWidth);
    piece(half, leavingRepeat, mitre * -kHalfWidth, reach, mitre * kHalfWidth, reach);
    return std::move(b).Build();
}

MeshData BuildGround(float size, float metresPerRepeat) {
    constexpr int kCells = 20;
    const NoiseField light(8, 8, 3, 17);
    MeshData m;
    m.name = "ground";
    const float cell = size / kCells, half = size * 0.5f;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            Vec3 p{static_cast<float>(i) * cell - half, 0, static_cast<float>(j) * cell - half};
            float k =
                0.8f + 0.2f * light(static_cast<float>(i) * 0.37f, static_cast<float>(j) * 0.37f);
            m.vertices.push_back(
                {p, Vec3::Up(), Vec2{p.x + half, p.z + half} / metresPerRepeat, Color{k, k, k, 1}});
        }
    // Counter-clockwise seen from above, as the builder's quads.
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kCells + 1) + x); };
            uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    m.boundsMin = {-half, 0, -half};
    m.boundsMax = {half, 0, half};
    return m;
}

MeshData BuildWheel() {
    MeshBuilder b("wheel");
    const float r = kWheelMeshRadius, h = kWheelMeshWidth * 0.5f;
    const float rim = r * 0.68f;
    const int segments = 18;
    // Built around y, then laid on its side so the axle runs along x.
    const Mat4 onSide = Mat4::Rotation(Quat::AngleAxis(90, Vec3::Forward()));
    b.SetTransform(onSide);
    b.SetColor(Rgb(34, 34, 38));
    const Vec2 tyre[] = {{rim, -h},     {r * 0.9f, -h}, {r, -h * 0.68f}, {r, h * 0.68f},
                         {r * 0.9f, h}, {rim, h},       {rim, -h}};
    b.Lathe(tyre, segments, false);
    b.SetColor(Rgb(182, 186, 194));
    const Vec2 disc[] = {{rim, -h * 0.8f}, {rim, h * 0.8f}};
    b.Lathe(disc, segments);
    b.SetColor(Rgb(70, 72, 78));
    const Vec2 hub[] = {{r * 0.18f, -h * 0.92f}, {r * 0.18f, h * 0.92f}};
    b.Lathe(hub, 8);
    // Five dark slots on each face, so a turning wheel reads as turning.
    for (int i = 0; i < 5; ++i) {
        Mat4 spin =
            onSide * Mat4::Rotation(Quat::AngleAxis(72.0f * static_cast<float>(i), Vec3::Up()));
        b.SetTransform(spin);
        for (float y : {-h * 0.8f, h * 0.8f})
            b.Box({0, y, r * 0.44f}, {r * 0.16f, 0.02f, r * 0.26f});
    }
    return std::move(b).Build();
}

}  // namespace parkade
