/*
 * Builds the meshes of the course's props, each function filling its own MeshBuilder with boxes,
 * cylinders and lathed profiles. Colour and transform are builder state that applies to the shapes
 * added after them, so the order of calls matters.
 */
#include "game/art/block_parts.h"
#include "game/art/prop_meshes.h"

namespace parkade {
namespace {

constexpr Color kOrange = Rgb(255, 112, 24);
constexpr Color kWhite = Rgb(245, 245, 240);
constexpr Color kRed = Rgb(222, 44, 40);
constexpr Color kDarkMetal = Rgb(62, 64, 70);
constexpr Color kGreyMetal = Rgb(120, 124, 132);
constexpr Color kLampLight = Rgb(255, 240, 190);

// Yaw about +y, then move: for parts laid at an angle on the ground.
Mat4 Yawed(Vec3 at, float degrees) {
    // The rotation applies first, about the part's own origin; in the other order the part would
    // swing around the world origin.
    return Mat4::Translation(at) * Mat4::Rotation(Quat::AngleAxis(degrees, Vec3::Up()));
}

}  // namespace

MeshData BuildTrafficCone() {
    MeshBuilder b("traffic_cone");
    b.SetColor(Rgb(40, 40, 44));
    b.Box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f});
    // Bands of a cone from 0.17 m radius at the base to a blunt tip, orange with two white rings.
    const float base = 0.04f, tip = 0.75f, r0 = 0.17f, r1 = 0.025f;
    // Linear from r0 at the base to r1 at the tip: y = 0.3 gives about 0.117. Neighbouring bands
    // share a cut, so their radii match and leave no step.
    auto radius = [&](float y) { return r0 + (r1 - r0) * (y - base) / (tip - base); };
    const float cuts[] = {base, 0.3f, 0.42f, 0.54f, 0.62f, tip};
    // Six cuts make five bands; the odd ones, 0.3 to 0.42 and 0.54 to 0.62, are white.
    for (int i = 0; i + 1 < 6; ++i) {
        b.SetColor(i % 2 == 0 ? kOrange : kWhite);
        const Vec2 band[] = {{radius(cuts[i]), cuts[i]}, {radius(cuts[i + 1]), cuts[i + 1]}};
        b.Lathe(band, 12);
    }
    return std::move(b).Build();
}

MeshData BuildBarrierPost() {
    MeshBuilder b("barrier_post");
    b.SetColor(kGreyMetal);
    b.Box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
    b.SetColor(Rgb(250, 196, 30));
    b.Box({0, 0.46f, 0}, {0.34f, 0.84f, 0.34f});
    b.SetColor(kDarkMetal);
    // Centred on the pivot's height, so its top lies 0.12 above, where the red cylinder begins.
    b.Box({0, kBarrierPivot.y, 0}, {0.44f, 0.24f, 0.44f});
    b.SetColor(kRed);
    b.Cylinder({0, kBarrierPivot.y + 0.12f, 0}, 0.06f, 0.06f, 8);
    return std::move(b).Build();
}

MeshData BuildBarrierArm() {
    // Built around its pivot: the game turns it about z to lift it. The bar runs in front of the
    // post's head, joined to it by a hub.
    MeshBuilder b("barrier_arm");
    // The post's head reaches z = 0.22 and the bar's back is at 0.28 - 0.045 = 0.235, so the
    // turning bar clears it by 0.015.
    const float z = 0.28f, size = 0.09f, length = 4.0f, stripe = 0.5f;
    // Eight stripes centred from x = 0.25 to 3.75 make a bar that runs from the pivot at 0 to 4.
    for (int i = 0; i < static_cast<int>(length / stripe); ++i) {
        b.SetColor(i % 2 == 0 ? kRed : kWhite);
        b.Box({stripe * (static_cast<float>(i) + 0.5f), 0, z}, {stripe, size, size});
    }
    b.SetColor(kDarkMetal);
    b.Box({-0.25f, 0, z}, {0.3f, 0.18f, 0.14f});  // counterweight
    // Turns the cylinder's y axis to z, so the hub runs from z = 0.18, inside the post's head, to
    // 0.28, the middle of the bar. It is set after the boxes, which must stay unturned.
    b.SetTransform(Mat4::Translation({0, 0, 0.21f}) *
                   Mat4::Rotation(Quat::AngleAxis(90, Vec3::Right())));
    b.Cylinder({0, -0.03f, 0}, 0.08f, 0.1f, 10);
    return std::move(b).Build();
}

MeshData BuildLampPost() {
    MeshBuilder b("lamp_post");
    b.SetColor(kDarkMetal);
    b.Cylinder({0, 0, 0}, 0.16f, 0.3f, 10);
    b.SetColor(kGreyMetal);
    b.Cylinder({0, 0.3f, 0}, 0.07f, 4.7f, 10);
    b.Box({0, 4.92f, 0.5f}, {0.08f, 0.08f, 1.0f});
    b.SetColor(kDarkMetal);
    b.Box({0, 4.92f, 1.05f}, {0.3f, 0.16f, 0.5f});
    b.SetColor(kLampLight);
    // Its top, at 4.845, sits just inside the housing, whose underside is at 4.84, so no gap
    // shows.
    b.Box({0, 4.83f, 1.05f}, {0.24f, 0.03f, 0.42f});
    return std::move(b).Build();
}

MeshData BuildFinishArch() {
    MeshBuilder b("finish_arch");
    const float height = 4.6f, halfSpan = 3.8f, post = 0.4f;
    b.SetColor(kRed);
    for (float x : {-halfSpan, halfSpan}) b.Box({x, height * 0.5f, 0}, {post, height, post});
    b.SetColor(kDarkMetal);
    b.Box({0, height - 0.1f, 0}, {2 * halfSpan, 0.2f, 0.3f});
    // Chequered banner, two rows of 0.4 m squares.
    const float square = 0.4f, bannerTop = height - 0.2f;
    // The clear width between the posts is 7.6 - 0.4 = 7.2, which takes 18 squares.
    const int columns = static_cast<int>((2 * halfSpan - post) / square);
    // Centres the rows for any column count; 18 columns start at -3.6, the inner face of the left
    // post.
    const float x0 = -square * static_cast<float>(columns) * 0.5f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < columns; ++col) {
            b.SetColor((row + col) % 2 == 0 ? Rgb(24, 24, 26) : kWhite);
            b.Box({x0 + square * (static_cast<float>(col) + 0.5f),
                   bannerTop - square * (static_cast<float>(row) + 0.5f), 0},
                  {square, square, 0.12f});
        }
    return std::move(b).Build();
}

MeshData BuildBoostArrow() {
    MeshBuilder b("boost_arrow");
    b.SetColor(Rgb(255, 196, 0));
    // Two chevrons, each two bars meeting at the front.
    const float arm = 1.3f, width = 0.36f, height = 0.04f;
    for (float apex : {1.25f, 0.05f}) {
        for (float side : {-1.0f, 1.0f}) {
            // Half the bar's length times cos 45°, about 0.46. Moving the centre that far sideways
            // and back puts the front end of the bar's centre line at x = 0, z = apex, where both
            // bars meet.
            float d = arm * 0.5f * 0.7071f;
            b.SetTransform(Yawed({side * d, 0, apex - d}, -side * 45.0f));
            b.Box({0, height * 0.5f, 0}, {width, height, arm});
        }
    }
    return std::move(b).Build();
}

MeshData BuildArrowMarker() {
    MeshBuilder b("arrow_marker");
    b.SetColor(Rgb(70, 214, 96));
    // The profile starts at radius 0 on the ground, so the head points down with its tip at the
    // origin; the shaft starts at 0.6, where the head is widest.
    const Vec2 head[] = {{0, 0}, {0.45f, 0.6f}};
    b.Lathe(head, 12);
    b.Cylinder({0, 0.6f, 0}, 0.17f, 0.8f, 12);
    return std::move(b).Build();
}

// The lines lie inside width by length. The side lines take the full length and the end lines lose
// two line widths, so corners are not covered twice: width 2.5 with lines of 0.1 puts the sides at
// x = ±1.2 and makes the ends 2.3 wide.
MeshData BuildBayOutline(std::string name, float width, float length, float lineWidth) {
    MeshBuilder b(std::move(name));
    b.SetColor(Color::White());
    const float h = 0.02f, y = h * 0.5f;
    const float hx = width * 0.5f, hz = length * 0.5f, half = lineWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (hx - half), y, 0}, {lineWidth, h, length});
        b.Box({0, y, side * (hz - half)}, {width - 2 * lineWidth, h, lineWidth});
    }
    return std::move(b).Build();
}

}  // namespace parkade
