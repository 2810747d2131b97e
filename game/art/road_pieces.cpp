#include "game/art/road_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/assets/mesh_builder.h"

namespace parkade {
namespace {

constexpr float kWidth = 8;  // the road texture spans an 8 m road once
// The road texture across, in 256ths: the kerb, bank and edge line to 40, the centre line
// between 120 and 136. Each band keeps its metres; the lanes between them take the rest.
constexpr std::array<float, 6> kU = {0, 40.0f / 256, 120.0f / 256, 136.0f / 256, 216.0f / 256, 1};
// The texture's outermost columns: asphalt, or snow piled on the bank.
constexpr float kVergeU = 3.0f / 256;

// Where the knots of kU lie across a road `halfWidth` either side of its middle, the bands
// `bandScale` times their metres: the edge bands measured from their side, the centre line's
// from the middle.
std::array<float, 6> Across(float halfWidth, float bandScale) {
    std::array<float, 6> x{};
    for (size_t i = 0; i < kU.size(); ++i) {
        const bool middle = i == 2 || i == 3;
        const float from = middle ? 0.5f : (kU[i] < 0.5f ? 0.0f : 1.0f);
        const float base = middle ? 0 : (kU[i] < 0.5f ? -halfWidth : halfWidth);
        x[i] = base + (kU[i] - from) * kWidth * bandScale;
    }
    return x;
}

// Counter-clockwise seen from above.
void UpTriangle(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec2 t0, Vec2 t1, Vec2 t2) {
    if (Cross(p1 - p0, p2 - p0).y < 0) {
        std::swap(p1, p2);
        std::swap(t1, t2);
    }
    b.Triangle(p0, p1, p2, t0, t1, t2);
}

}  // namespace

MeshData BuildScaledRoadPiece(std::string name, int repeats, float xScale) {
    constexpr float kLength = 40;
    // So narrow a road that the bands would not fit keeps them in proportion instead.
    const float squeeze = std::min(1 / xScale, 1 / (2 * (kU[1] + kU[3] - 0.5f)));
    const std::array<float, 6> x = Across(kWidth / 2, squeeze);
    const float hz = kLength / 2, v = static_cast<float>(repeats);
    MeshBuilder b(std::move(name));
    for (size_t i = 0; i + 1 < kU.size(); ++i)
        b.Quad({x[i], 0, -hz}, {x[i], 0, hz}, {x[i + 1], 0, hz}, {x[i + 1], 0, -hz}, {kU[i], 0},
               {kU[i], v}, {kU[i + 1], v}, {kU[i + 1], 0});
    return std::move(b).Build();
}

MeshData BuildRoadTaper(std::string name, float fromWidth, float toWidth, float length) {
    const std::array<float, 6> x0 = Across(fromWidth / 2, 1), x1 = Across(toWidth / 2, 1);
    const float hz = length / 2, v = length / kWidth;
    const float outer = std::max(fromWidth, toWidth) / 2;
    MeshBuilder b(std::move(name));
    for (size_t i = 0; i + 1 < kU.size(); ++i)
        b.Quad({x0[i], 0, -hz}, {x1[i], 0, hz}, {x1[i + 1], 0, hz}, {x0[i + 1], 0, -hz}, {kU[i], 0},
               {kU[i], v}, {kU[i + 1], v}, {kU[i + 1], 0});
    // Beside the narrower road, out to the wider one's sides: the verge.
    for (float side : {-1.0f, 1.0f}) {
        const float u = side < 0 ? kVergeU : 1 - kVergeU;
        const Vec3 a{side * outer, 0, -hz}, d{side * outer, 0, hz};
        const Vec3 e0{side * fromWidth / 2, 0, -hz}, e1{side * toWidth / 2, 0, hz};
        if (fromWidth < toWidth) {
            UpTriangle(b, a, e0, e1, {u, 0}, {u, 0}, {u, v});
        } else if (toWidth < fromWidth) {
            UpTriangle(b, e0, e1, d, {u, 0}, {u, v}, {u, v});
        }
    }
    return std::move(b).Build();
}

MeshData BuildRoadMitre(std::string name, float width, float turnDegrees, float arrivingRepeat,
                        float leavingRepeat) {
    const float half = turnDegrees * 0.5f * std::numbers::pi_v<float> / 180;
    const float mitre = std::tan(half);
    // Far enough back to cover where the two straight pieces overlap.
    const float reach = width * std::fabs(std::tan(2 * half)) + 1;
    const std::array<float, 6> x = Across(width / 2, 1);
    MeshBuilder b(std::move(name));
    // One road's end in its own frame (x across, z along, the joint at z = 0) turned to
    // `heading`, its columns from z0(x) to z1(x).
    auto end = [&](float heading, float repeat, auto z0, auto z1) {
        const Vec3 right{std::cos(heading), 0, -std::sin(heading)};
        const Vec3 forward{std::sin(heading), 0, std::cos(heading)};
        auto at = [&](float across, float along) { return right * across + forward * along; };
        for (size_t i = 0; i + 1 < kU.size(); ++i) {
            const float xa = x[i], xb = x[i + 1];
            b.Quad(at(xa, z0(xa)), at(xa, z1(xa)), at(xb, z1(xb)), at(xb, z0(xb)),
                   {kU[i], z0(xa) / repeat}, {kU[i], z1(xa) / repeat}, {kU[i + 1], z1(xb) / repeat},
                   {kU[i + 1], z0(xb) / repeat});
        }
    };
    auto back = [&](float) { return -reach; };
    auto forth = [&](float) { return reach; };
    end(-half, arrivingRepeat, back, [&](float across) { return -mitre * across; });
    end(
        half, leavingRepeat, [&](float across) { return mitre * across; }, forth);
    return std::move(b).Build();
}

}  // namespace parkade
