/*
 * Turns shapes into a list of independent triangles and measures their bounds. The shape methods
 * break down into Triangle calls, and these, like Append, end in Emit, which places the corners,
 * corrects winding, derives the normal, chooses texture coordinates and stores three vertices.
 * Placement, colour and uv settings are read as each triangle is added, so they must be set before
 * the shape. Cylinder, Cone and Append replace the placement for their own work and put it back.
 * Build comes last because it moves the mesh out.
 */
#include "engine/assets/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace parkade {
namespace {

// Triple product of the three basis vectors. Translation plays no part, and a negative sign means
// the placement mirrors.
float Determinant3(const Mat4& m) {
    Vec3 x{m.m[0], m.m[1], m.m[2]}, y{m.m[4], m.m[5], m.m[6]}, z{m.m[8], m.m[9], m.m[10]};
    return Dot(Cross(x, y), z);
}

// Drops the coordinate along the largest normal component; on a tie y wins, then x. With n = (0.6,
// 0.8, 0), p = (3, 1, 2) and scale 2 the result is (1.5, 1).
Vec2 ProjectUv(Vec3 p, Vec3 n, float scale) {
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ay >= ax && ay >= az) return Vec2{p.x, p.z} / scale;
    if (ax >= az) return Vec2{p.z, p.y} / scale;
    return Vec2{p.x, p.y} / scale;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

// Replaces the placement instead of adding to it. Change transform_ only through here, or
// mirrored_ falls out of step and faces turn inward.
void MeshBuilder::SetTransform(const Mat4& m) {
    transform_ = m;
    // A mirroring placement turns every triangle inside out; swapping two corners undoes it.
    mirrored_ = Determinant3(m) < 0;
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Emit(a, b, c, {}, {}, {}, true, nullptr);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    Emit(a, b, c, ua, ub, uc, false, nullptr);
}

// Splits along the a-c diagonal. Each half gets its own normal, so four corners that are not in
// one plane show as two facets.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    Triangle(a, b, c, ua, ub, uc);
    Triangle(a, c, d, ua, uc, ud);
}

void MeshBuilder::Emit(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, bool projectUv,
                       const Color* colors) {
    a = transform_.TransformPoint(a);
    b = transform_.TransformPoint(b);
    c = transform_.TransformPoint(c);
    Color ca = colors ? colors[0] : color_, cb = colors ? colors[1] : color_,
          cc = colors ? colors[2] : color_;
    // Uvs and colours must move with their corners, and the swap has to precede the cross product
    // so the normal follows the corrected winding.
    if (mirrored_) {
        std::swap(b, c);
        std::swap(ub, uc);
        std::swap(cb, cc);
    }
    Vec3 n = Cross(b - a, c - a);
    // The cross product's length is twice the area, so this drops triangles below about 5e-8
    // square units after placement. It must come before Normalized(), which has no direction to
    // work with at zero length.
    if (n.LengthSquared() < 1e-14f) return;
    n = n.Normalized();
    if (fixedUv_) {
        ua = ub = uc = *fixedUv_;
    } else if (projectUv) {
        ua = ProjectUv(a, n, uvScale_);
        ub = ProjectUv(b, n, uvScale_);
        uc = ProjectUv(c, n, uvScale_);
    }
    auto base = static_cast<uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, ua, ca});
    mesh_.vertices.push_back({b, n, ub, cb});
    mesh_.vertices.push_back({c, n, uc, cc});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Hexahedron(const std::array<Vec3, 8>& p) {
    Quad(p[4], p[7], p[6], p[5]);  // top
    Quad(p[0], p[1], p[2], p[3]);  // bottom
    Quad(p[3], p[2], p[6], p[7]);  // +z
    Quad(p[1], p[0], p[4], p[5]);  // -z
    Quad(p[2], p[1], p[5], p[6]);  // +x
    Quad(p[0], p[3], p[7], p[4]);  // -x
}

void MeshBuilder::Box(Vec3 center, Vec3 size) {
    TaperedBox(center, size, 0, 0);
}

void MeshBuilder::TaperedBox(Vec3 c, Vec3 s, float insetX, float insetZ) {
    Vec3 h = s * 0.5f;
    // The inset comes off both sides: a width of 2 with insetX 0.25 gives tx = 0.75 and a top 1.5
    // wide. An inset of half the width collapses the top to a ridge, whose empty triangles Emit
    // drops.
    float tx = h.x - insetX, tz = h.z - insetZ;
    Hexahedron({Vec3{c.x - h.x, c.y - h.y, c.z - h.z}, Vec3{c.x + h.x, c.y - h.y, c.z - h.z},
                Vec3{c.x + h.x, c.y - h.y, c.z + h.z}, Vec3{c.x - h.x, c.y - h.y, c.z + h.z},
                Vec3{c.x - tx, c.y + h.y, c.z - tz}, Vec3{c.x + tx, c.y + h.y, c.z - tz},
                Vec3{c.x + tx, c.y + h.y, c.z + tz}, Vec3{c.x - tx, c.y + h.y, c.z + tz}});
}

void MeshBuilder::Lathe(std::span<const Vec2> profile, int segments, bool caps) {
    if (profile.size() < 2 || segments < 3) return;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    auto at = [&](Vec2 rh, int i) {
        // The modulo gives the last column exactly the coordinates of column 0, so rounding cannot
        // leave a gap at the seam.
        float t = step * static_cast<float>(i % segments);
        return Vec3{rh.x * std::sin(t), rh.y, rh.x * std::cos(t)};
    };
    for (int i = 0; i < segments; ++i) {
        for (size_t j = 0; j + 1 < profile.size(); ++j) {
            Vec2 lo = profile[j], hi = profile[j + 1];
            // Quad() drops the collapsed half of a band that meets the axis.
            Quad(at(lo, i), at(lo, i + 1), at(hi, i + 1), at(hi, i));
        }
        if (!caps) continue;
        Vec2 first = profile.front(), last = profile.back();
        // The two caps list their rim points in opposite orders, so the first faces down and the
        // last faces up.
        if (first.x > 0) Triangle(Vec3{0, first.y, 0}, at(first, i + 1), at(first, i));
        if (last.x > 0) Triangle(Vec3{0, last.y, 0}, at(last, i), at(last, i + 1));
    }
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments) {
    Mat4 saved = transform_;
    // Lathe turns around the local y axis, so the origin is moved to the base first. Restoring
    // through SetTransform also restores mirrored_.
    SetTransform(saved * Mat4::Translation(base));
    const Vec2 profile[] = {{radius, 0}, {radius, height}};
    Lathe(profile, segments);
    SetTransform(saved);
}

void MeshBuilder::Cone(Vec3 base, float radius, float height, int segments) {
    Mat4 saved = transform_;
    SetTransform(saved * Mat4::Translation(base));
    const Vec2 profile[] = {{radius, 0}, {0, height}};
    Lathe(profile, segments);
    SetTransform(saved);
}

void MeshBuilder::Prism(std::span<const Vec2> outline, float y0, float y1) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % n];
        Vec3 p0{p.x, y0, p.y}, q0{q.x, y0, q.y}, p1{p.x, y1, p.y}, q1{q.x, y1, q.y};
        // Points running from +x towards +z go clockwise seen from above, so the top fan takes q
        // before p to face up, and the bottom fan does the reverse.
        Triangle({0, y1, 0}, q1, p1);
        Triangle({0, y0, 0}, p0, q0);
        Quad(q0, p0, p1, q1);
    }
}

void MeshBuilder::Append(const MeshData& other, const Mat4& m, Color tint) {
    Mat4 saved = transform_;
    SetTransform(saved * m);
    // A trailing incomplete triangle is ignored. The source normals are not read: Emit derives new
    // face normals, so a smooth mesh becomes flat-shaded.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const Vertex& a = other.vertices[other.indices[i]];
        const Vertex& b = other.vertices[other.indices[i + 1]];
        const Vertex& c = other.vertices[other.indices[i + 2]];
        const Color colors[] = {Multiply(a.color, tint), Multiply(b.color, tint),
                                Multiply(c.color, tint)};
        Emit(a.position, b.position, c.position, a.uv, b.uv, c.uv, false, colors);
    }
    SetTransform(saved);
}

MeshData MeshBuilder::Build() && {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const Vertex& v : mesh_.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    // Without vertices the bounds would stay at inverted infinities, so an empty mesh gets a zero
    // box.
    if (mesh_.vertices.empty()) lo = hi = Vec3{};
    mesh_.boundsMin = lo;
    mesh_.boundsMax = hi;
    return std::move(mesh_);
}

}  // namespace parkade
