#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/mesh_builder.h"
#include "game/art/prop_meshes.h"

namespace parkade {
namespace {

// A five-pointed star in the x-z plane, one point towards -z, in the order Prism() wants.
std::vector<Vec2> StarOutline(float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        float a = -std::numbers::pi_v<float> * 0.5f +
                  static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// A plus sign in the x-z plane, arms `arm` long from the centre and `half` thick each side.
std::vector<Vec2> CrossOutline(float arm, float half) {
    return {{arm, -half},   {arm, half},   {half, half}, {half, arm},
            {-half, arm},   {-half, half}, {-arm, half}, {-arm, -half},
            {-half, -half}, {-half, -arm}, {half, -arm}, {half, -half}};
}

}  // namespace

MeshData BuildCoin() {
    MeshBuilder b("coin");
    // Built lying flat around y, then stood up to face +z.
    const Mat4 upright =
        Mat4::Translation({0, 0.5f, 0}) * Mat4::Rotation(Quat::AngleAxis(90, Vec3::Right()));
    b.SetTransform(upright);
    const float r = 0.4f, h = 0.04f;
    b.SetColor(Rgb(226, 158, 18));
    const Vec2 rim[] = {{r, -h}, {r, h}};
    b.Lathe(rim, 16);
    b.SetColor(Rgb(255, 204, 48));
    const Vec2 face[] = {{r * 0.78f, -h - 0.012f}, {r * 0.78f, h + 0.012f}};
    b.Lathe(face, 16);
    b.SetColor(Rgb(255, 232, 130));
    std::vector<Vec2> star = StarOutline(r * 0.5f, r * 0.21f);
    b.Prism(star, h + 0.01f, h + 0.03f);
    b.Prism(star, -h - 0.03f, -h - 0.01f);
    return std::move(b).Build();
}

MeshData BuildFuelCan() {
    MeshBuilder b("fuel_can");
    const Color red = Rgb(208, 40, 34), dark = Rgb(60, 24, 22);
    b.SetColor(red);
    b.TaperedBox({0, 0.23f, 0}, {0.36f, 0.46f, 0.18f}, 0, 0);
    b.TaperedBox({0, 0.48f, 0}, {0.36f, 0.04f, 0.18f}, 0.03f, 0.03f);
    // Handle on top and an X pressed into each side.
    b.SetColor(dark);
    b.Box({-0.04f, 0.54f, 0}, {0.2f, 0.04f, 0.05f});
    for (float x : {-0.12f, 0.04f}) b.Box({x, 0.52f, 0}, {0.03f, 0.04f, 0.04f});
    for (float side : {-1.0f, 1.0f})
        for (float tilt : {-40.0f, 40.0f}) {
            b.SetTransform(Mat4::Translation({0, 0.23f, side * 0.09f}) *
                           Mat4::Rotation(Quat::AngleAxis(tilt, Vec3::Forward())));
            b.Box({0, 0, 0}, {0.42f, 0.035f, 0.016f});
        }
    b.SetTransform(Mat4::Identity());
    b.SetColor(Rgb(250, 200, 40));
    b.Cylinder({0.12f, 0.5f, 0}, 0.035f, 0.08f, 8);
    return std::move(b).Build();
}

MeshData BuildRepairKit() {
    MeshBuilder b("repair_kit");
    const Color green = Rgb(38, 168, 88), white = Rgb(245, 245, 240);
    b.SetColor(green);
    b.Box({0, 0.15f, 0}, {0.56f, 0.3f, 0.3f});
    b.SetColor(Rgb(24, 110, 56));
    b.Box({0, 0.31f, 0}, {0.58f, 0.03f, 0.32f});  // lid seam
    b.Box({0, 0.36f, 0}, {0.22f, 0.03f, 0.05f});  // handle
    for (float x : {-0.1f, 0.1f}) b.Box({x, 0.34f, 0}, {0.03f, 0.04f, 0.04f});
    // White crosses on the long sides, standing up.
    b.SetColor(white);
    std::vector<Vec2> cross = CrossOutline(0.09f, 0.03f);
    for (float side : {1.0f, -1.0f}) {
        b.SetTransform(Mat4::Translation({0, 0.15f, side * 0.15f}) *
                       Mat4::Rotation(Quat::AngleAxis(side * 90, Vec3::Right())));
        b.Prism(cross, -0.004f, 0.014f);
    }
    return std::move(b).Build();
}

}  // namespace parkade
