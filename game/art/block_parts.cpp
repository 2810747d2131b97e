/*
 * Builds blocks from their corners and lays thin slabs on their faces. Panel finds its corners
 * with FacePoint and AddPaneRow repeats Panel, so slabs follow a face that leans or tapers.
 */
#include "game/art/block_parts.h"

namespace parkade {
namespace {
constexpr float kInnerOffset = 0.004f;  // slabs start just inside the surface: no flicker
}  // namespace

// Blends along the bottom and top edges by u, then between them by v, so (0.5, 0) is the middle of
// the bottom edge.
Vec3 FacePoint(const Face& f, float u, float v) {
    return Lerp(Lerp(f[0], f[1], u), Lerp(f[3], f[2], u), v);
}

void Panel(MeshBuilder& b, const Face& f, float u0, float u1, float v0, float v1, float thickness,
           Color c) {
    // Points outward only for counter-clockwise corners; reversed ones would sink the slab into
    // the block.
    Vec3 n = Cross(f[1] - f[0], f[3] - f[0]).Normalized();
    Vec3 in = n * -kInnerOffset, out = n * thickness;
    Vec3 p00 = FacePoint(f, u0, v0), p10 = FacePoint(f, u1, v0);
    Vec3 p11 = FacePoint(f, u1, v1), p01 = FacePoint(f, u0, v1);
    b.SetColor(c);
    b.Hexahedron(
        {p00 + in, p01 + in, p11 + in, p10 + in, p00 + out, p01 + out, p11 + out, p10 + out});
}

void AddPaneRow(MeshBuilder& b, const Face& f, float u0, float u1, float v0, float v1, int count,
                float gap, Color c) {
    const float n = static_cast<float>(count);
    // Three panes over 0 to 1 with gap 0.05 are 0.3 wide and start at 0, 0.35 and 0.7.
    const float pane = (u1 - u0 - gap * (n - 1)) / n;
    for (int i = 0; i < count; ++i) {
        float start = u0 + static_cast<float>(i) * (pane + gap);
        Panel(b, f, start, start + pane, v0, v1, 0.02f, c);
    }
}

Block MakeBlock(float y0, float y1, float halfX0, float z0Back, float z0Front, float halfX1,
                float z1Back, float z1Front) {
    return {{Vec3{-halfX0, y0, z0Back}, Vec3{halfX0, y0, z0Back}, Vec3{halfX0, y0, z0Front},
             Vec3{-halfX0, y0, z0Front}, Vec3{-halfX1, y1, z1Back}, Vec3{halfX1, y1, z1Back},
             Vec3{halfX1, y1, z1Front}, Vec3{-halfX1, y1, z1Front}}};
}

Block MakeBox(Vec3 c, Vec3 s) {
    // MakeBlock centres on x = 0, so c.x is added afterwards.
    Block k = MakeBlock(c.y, c.y + s.y, s.x * 0.5f, c.z - s.z * 0.5f, c.z + s.z * 0.5f, s.x * 0.5f,
                        c.z - s.z * 0.5f, c.z + s.z * 0.5f);
    for (Vec3& p : k.p) p.x += c.x;
    return k;
}

void AddBlock(MeshBuilder& b, const Block& k, Color c) {
    b.SetColor(c);
    b.Hexahedron(k.p);
}

}  // namespace parkade
