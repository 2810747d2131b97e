#include "game/art/road_joins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/mesh_builder.h"

namespace parkade {
namespace {

constexpr float kWidth = 8;  // every road is 8 m wide; its texture spans it once
// The texture's outermost column: asphalt, or snow piled on the bank.
constexpr float kVergeU = 1 - 3.0f / 256;

// Counter-clockwise seen from above, whichever way round the corners are given.
void UpQuad(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 t0, Vec2 t1, Vec2 t2,
            Vec2 t3) {
    if (Cross(p1 - p0, p2 - p0).y + Cross(p2 - p0, p3 - p0).y < 0) {
        std::swap(p1, p3);
        std::swap(t1, t3);
    }
    b.Quad(p0, p1, p2, p3, t0, t1, t2, t3);
}

void UpTriangle(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec2 t0, Vec2 t1, Vec2 t2) {
    if (Cross(p1 - p0, p2 - p0).y < 0) {
        std::swap(p1, p2);
        std::swap(t1, t2);
    }
    b.Triangle(p0, p1, p2, t0, t1, t2);
}

// A road's cross-section swept round a quarter circle about `centre`, from the direction `a`
// (angle 0) to `b` (a right angle): the road's edge (u = 0) runs at `radius`, its other edge
// `width` further out, each easing to `endRadius` and `endWidth` at the right angle where those
// are set (a road narrowing or widening as it turns). Its kerb bands and centre line keep their
// metres; only the lanes take up the width. Drawn from `from` out to the sides of the square
// `extent` along a and b; inside the road's edge and past its far edge lies the verge, one
// column of the texture's outermost strip (asphalt, or snow piled on the bank). v runs from
// vStart to vStart + vSpan; with `kerbsByLength`, each kerb band's v spans that give or take
// whole repeats (the roads at either end see the same texture), whichever is nearest the
// band's own length, so that a tight inner kerb does not squeeze the texture into a blur.
struct QuarterSweep {
    Vec3 centre, a, b;
    float radius, from, extent;
    float vStart = 0, vSpan = 1;
    float width = kWidth, endRadius = -1, endWidth = -1;
    float extentB = -1;  // the square's side along b, where it is a rectangle
    bool kerbsByLength = false;

    void AddTo(MeshBuilder& m) const {
        constexpr int kSteps = 24;
        constexpr float kBand = 1.25f, kBandU = kBand / kWidth, kLine = 0.25f;
        constexpr float kLineU0 = 120.0f / 256, kLineU1 = 136.0f / 256;
        const float r1 = endRadius < 0 ? radius : endRadius, w1 = endWidth < 0 ? width : endWidth;
        const float sideB = extentB < 0 ? extent : extentB;
        const float corner = std::hypot(extent, sideB);
        constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
        auto bandSpan = [&](float midRadius) {
            if (!kerbsByLength) return vSpan;
            const float length = midRadius * kQuarter / kWidth;  // in repeats of 8 m
            float best = vSpan;
            for (float k = -4; k <= 4; ++k)
                if (std::fabs(std::fabs(vSpan + k) - length) < std::fabs(std::fabs(best) - length))
                    best = vSpan + k;
            return best;
        };
        const float innerSpan = bandSpan((radius + r1 + kBand) * 0.5f);
        const float outerSpan = bandSpan((radius + width + r1 + w1 - kBand) * 0.5f);
        // Along each ray, pieces of the cross-section: from d0 to d1, u from u0 to u1, v
        // spanning `span` round the quarter.
        struct Piece {
            float d0, d1, u0, u1, span;
        };
        // Each kerb band in rings whose edges are the sides of the edge line (the Nature and
        // Night textures' at 10 and 18 texels of 256 from the kerb, the Snow one's at 26 and
        // 34): a ring's two triangles map u a little apart where its inner side is much shorter
        // than its outer one, and across a whole band round a tight kerb that drew the line as
        // a spray of spikes.
        constexpr std::array<float, 6> kRings{0, 10, 18, 26, 34, 40};
        auto section = [&](float t) {
            const float ease = t * t * (3 - 2 * t);  // meets both roads running straight
            const float in = radius + (r1 - radius) * ease, w = width + (w1 - width) * ease;
            const float mid = in + w * 0.5f, out = in + w;
            std::array<Piece, 2 * (kRings.size() - 1) + 5> pieces;
            size_t n = 0;
            pieces[n++] = {from, in, kVergeU, kVergeU, vSpan};
            for (size_t k = 0; k + 1 < kRings.size(); ++k)
                pieces[n++] = {in + kRings[k] / kRings.back() * kBand,
                               in + kRings[k + 1] / kRings.back() * kBand,
                               kRings[k] / kRings.back() * kBandU,
                               kRings[k + 1] / kRings.back() * kBandU, innerSpan};
            pieces[n++] = {in + kBand, mid - kLine, kBandU, kLineU0, vSpan};
            pieces[n++] = {mid - kLine, mid + kLine, kLineU0, kLineU1, vSpan};
            pieces[n++] = {mid + kLine, out - kBand, kLineU1, 1 - kBandU, vSpan};
            for (size_t k = kRings.size() - 1; k > 0; --k)
                pieces[n++] = {out - kRings[k] / kRings.back() * kBand,
                               out - kRings[k - 1] / kRings.back() * kBand,
                               1 - kRings[k] / kRings.back() * kBandU,
                               1 - kRings[k - 1] / kRings.back() * kBandU, outerSpan};
            pieces[n++] = {out, std::max(out, corner), kVergeU, kVergeU, vSpan};
            return pieces;
        };
        // Evenly round the quarter, and one ray through the square's corner.
        std::vector<float> ts;
        for (int i = 0; i <= kSteps; ++i) ts.push_back(static_cast<float>(i) / kSteps);
        const float cornerT = std::atan2(sideB, extent) / kQuarter;
        if (std::none_of(ts.begin(), ts.end(), [&](float t) { return std::fabs(t - cornerT) < 1e-4f; }))
            ts.insert(std::upper_bound(ts.begin(), ts.end(), cornerT), cornerT);
        std::vector<Vec3> prev, next;
        std::vector<Vec2> prevUv, nextUv;
        for (size_t i = 0; i < ts.size(); ++i) {
            const float t = ts[i];
            const float c = std::cos(t * kQuarter), s = std::sin(t * kQuarter);
            // Each ray's points past the square's side are pulled in to it.
            const float bound =
                std::min(c > 1e-6f ? extent / c : corner, s > 1e-6f ? sideB / s : corner);
            next.clear();
            nextUv.clear();
            for (const Piece& p : section(t)) {
                // Each piece as two points, so that a band's u need not run on into the next.
                for (float d : {p.d0, p.d1}) {
                    const float at = std::clamp(d, from, bound);
                    const float f =
                        p.d1 > p.d0 ? std::clamp((at - p.d0) / (p.d1 - p.d0), 0.0f, 1.0f) : 0;
                    next.push_back(centre + (a * c + b * s) * at);
                    nextUv.push_back({p.u0 + (p.u1 - p.u0) * f, vStart + p.span * t});
                }
            }
            if (i > 0)
                for (size_t k = 0; k + 1 < next.size(); k += 2) {
                    // Pieces outside [from, bound] shrink to a point: left out on both rays,
                    // a triangle where on one.
                    const bool flatPrev = Distance(prev[k], prev[k + 1]) < 1e-4f;
                    const bool flatNext = Distance(next[k], next[k + 1]) < 1e-4f;
                    if (flatPrev && flatNext) continue;
                    if (flatPrev || flatNext) {
                        const std::vector<Vec3>& pt = flatPrev ? next : prev;
                        const std::vector<Vec2>& uv = flatPrev ? nextUv : prevUv;
                        const std::vector<Vec3>& tip = flatPrev ? prev : next;
                        const std::vector<Vec2>& tipUv = flatPrev ? prevUv : nextUv;
                        UpTriangle(m, pt[k], pt[k + 1], tip[k], uv[k], uv[k + 1], tipUv[k]);
                        continue;
                    }
                    UpQuad(m, prev[k], prev[k + 1], next[k + 1], next[k], prevUv[k], prevUv[k + 1],
                           nextUv[k + 1], nextUv[k]);
                }
            std::swap(prev, next);
            std::swap(prevUv, nextUv);
        }
    }
};

}  // namespace

MeshData BuildRoadMouth(std::string name, float length, bool kerbAtPlusZ, float depth) {
    // Across the mouth the side road runs on, its lanes (and in the snow its wheel tracks)
    // across the road's kerb and edge line, its kerb bands at their metres; a mouth 16 m long
    // takes two such roads side by side. v lies in the gap between two dashes of the centre line,
    // clear of the night studs.
    constexpr float kBandU = 1.25f / kWidth, kGapV = 176.0f / 256 + 0.01f;
    const float hx = depth * 0.5f, hz = length * 0.5f, r = kMouthKerbRadius;
    const int roads = std::max(1, static_cast<int>(std::lround(length / kWidth)));
    const float each = length / static_cast<float>(roads), band = std::min(1.25f, each * 0.5f);
    const float v0 = kGapV, v1 = kGapV + depth / kWidth;
    // Where a kerb curves round, its sweep covers the strip's end: the strip stops short of it.
    const float z0 = -hz + depth, z1 = kerbAtPlusZ ? hz - depth : hz;
    auto uAt = [&](float z) {  // each road's cross-section, u = 0 at its +z edge
        const float s = std::clamp(hz - z - each * std::floor((hz - z) / each), 0.0f, each);
        if (s < band) return s / band * kBandU;
        if (s > each - band) return 1 - (each - s) / band * kBandU;
        return kBandU + (s - band) / (each - 2 * band) * (1 - 2 * kBandU);
    };
    std::vector<float> zs{z0};
    for (int k = 0; k < roads; ++k) {
        const float top = hz - each * static_cast<float>(k);
        for (float z : {top, top - band, top - each + band})
            if (z > z0 && z < z1) zs.push_back(z);
    }
    std::sort(zs.begin(), zs.end());
    zs.push_back(z1);
    MeshBuilder b(std::move(name));
    for (size_t i = 0; i + 1 < zs.size(); ++i) {
        // u at each end taken from inside the quad, so a seam between two roads is not blurred.
        const float mid = (zs[i] + zs[i + 1]) * 0.5f, eps = 1e-4f;
        const float ua = uAt(std::min(zs[i] + eps, mid)), ub = uAt(std::max(zs[i + 1] - eps, mid));
        UpQuad(b, {-hx, 0, zs[i]}, {-hx, 0, zs[i + 1]}, {hx, 0, zs[i + 1]}, {hx, 0, zs[i]},
               {ua, v0}, {ub, v0}, {ub, v1}, {ua, v1});
    }
    // The kerb at each end: from the road's edge (along it, past the mouth) round to the side
    // road's edge (across it, out on -x).
    for (float end : {1.0f, -1.0f}) {
        if (end > 0 && !kerbAtPlusZ) continue;
        QuarterSweep kerb{
            {-hx - r, 0, end * (hz + r)}, Vec3{1, 0, 0}, Vec3{0, 0, -end}, r, r, r + depth};
        kerb.vSpan = r * std::numbers::pi_v<float> * 0.5f / kWidth;
        kerb.AddTo(b);
    }
    return std::move(b).Build();
}

MeshData BuildRoadTurn(std::string name, float innerRadius, float vStart, float vSpan,
                       float pastCorner) {
    MeshBuilder b(std::move(name));
    const float outer = innerRadius + kWidth;
    QuarterSweep turn{Vec3{},      Vec3{1, 0, 0}, Vec3{0, 0, 1}, innerRadius,
                      innerRadius, outer,         vStart,        vSpan};
    turn.kerbsByLength = true;
    turn.AddTo(b);
    if (pastCorner > 0) {
        const Vec2 verge{kVergeU, 0};
        UpQuad(b, {innerRadius, 0, outer}, {outer, 0, outer}, {outer, 0, outer + pastCorner},
               {innerRadius, 0, outer + pastCorner}, verge, verge, verge, verge);
    }
    return std::move(b).Build();
}

MeshData BuildRoadTurnBetween(std::string name, TurnEnd arriving, TurnEnd leaving, float vStart,
                              float vSpan, float from, bool fitEachRoad, float leavingRunsOn) {
    MeshBuilder b(std::move(name));
    const float outA = arriving.radius + arriving.width, outB = leaving.radius + leaving.width;
    // The arriving road's cross-section lies along local +x, out to its outer edge; the leaving
    // one's along +z.
    QuarterSweep turn{Vec3{},
                      Vec3{1, 0, 0},
                      Vec3{0, 0, 1},
                      arriving.radius,
                      std::max(from, 0.0f),
                      fitEachRoad ? outA : std::max(outA, outB),
                      vStart,
                      vSpan,
                      arriving.width,
                      leaving.radius,
                      leaving.width,
                      fitEachRoad ? outB : -1};
    if (from < 0) turn.from = std::min(arriving.radius, leaving.radius);
    turn.kerbsByLength = true;
    turn.AddTo(b);
    if (leavingRunsOn > 0) {
        const Vec2 verge{kVergeU, 0};
        const float z0 = leaving.radius, z1 = outB;
        UpQuad(b, {outA, 0, z0}, {outA + leavingRunsOn, 0, z0}, {outA + leavingRunsOn, 0, z1},
               {outA, 0, z1}, verge, verge, verge, verge);
    }
    return std::move(b).Build();
}

MeshData BuildRoadTurnOuter(std::string name, float from, float vStart, float vSpan) {
    MeshBuilder b(std::move(name));
    QuarterSweep turn{Vec3{}, Vec3{1, 0, 0}, Vec3{0, 0, 1}, 0, from, kWidth, vStart, vSpan};
    turn.kerbsByLength = true;
    turn.AddTo(b);
    return std::move(b).Build();
}

MeshData BuildYardEdge(std::string name, float width, float depth) {
    // Each side a strip from the outer edge (u = 0) in to kRoadMouthDepth, its ends cut on the
    // diagonals so that the kerbs and edge lines of two sides meet in a mitre.
    const float e = kRoadMouthDepth, uIn = e / kWidth;
    MeshBuilder b(std::move(name));
    const float hx = width * 0.5f, hz = depth * 0.5f;
    const Vec3 corners[] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    const Vec3 inner[] = {
        {-hx + e, 0, -hz + e}, {hx - e, 0, -hz + e}, {hx - e, 0, hz - e}, {-hx + e, 0, hz - e}};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float len = (corners[j] - corners[i]).Length();
        // Along the side: the outer edge from 0 to len, the inner one from e to len - e.
        UpQuad(b, corners[i], corners[j], inner[j], inner[i], {0, 0}, {0, len / kWidth},
               {uIn, (len - e) / kWidth}, {uIn, e / kWidth});
    }
    return std::move(b).Build();
}

}  // namespace parkade
