/*
 * Projects a world box to a pixel rectangle, then splits that rectangle into merged tiles that
 * each carry a mask of lights. Split uses BoxOnTarget first for the object's box, which fixes the
 * tile grid, and then for the part of each light's reach inside that box, which sets bits in
 * masks_. A last pass joins equal neighbours in out_. Both vectors are reused, so the returned
 * reference holds its result only until the next Split on the same LightTiler.
 */
#include "engine/render_backend/light_tiles.h"

#include <algorithm>
#include <cmath>

#include "engine/render_backend/light_reach.h"

namespace parkade {

bool BoxOnTarget(const Mat4& viewProj, Vec3 mn, Vec3 mx, float nearW, int width, int height,
                 LitTile& out) {
    // The box's corners in clip space; the part in front of the near plane is the hull of the
    // corners in front and the points where its edges cross the plane.
    Vec4 corner[8];
    // Bits 0, 1 and 2 of c choose the maximum on x, y and z, so corners whose numbers differ in
    // one bit share an edge; the edge loop below relies on this.
    for (int c = 0; c < 8; ++c)
        corner[c] = viewProj * Vec4{c & 1 ? mx.x : mn.x, c & 2 ? mx.y : mn.y, c & 4 ? mx.z : mn.z,
                                    1.0f};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto take = [&](const Vec4& p) {
        float x = p.x / p.w, y = p.y / p.w;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    };
    for (const Vec4& p : corner)
        if (p.w >= nearW) take(p);
    for (int a = 0; a < 8; ++a)
        for (int axis = 1; axis < 8; axis <<= 1) {
            int b = a | axis;
            if (b == a) continue;
            const Vec4 &p = corner[a], &q = corner[b];
            if ((p.w >= nearW) == (q.w >= nearW)) continue;
            // One end lies at or beyond nearW and the other before it, so the divisor is not zero.
            // With p.w = 3, q.w = -1 and nearW = 1, t = -2 / -4 = 0.5.
            float t = (nearW - p.w) / (q.w - p.w);
            take({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 0, nearW});
        }
    if (x1 < x0) return false;
    // Normalised device coordinates to pixels, widened by one for the rasteriser's rounding.
    auto px = [](float ndc, int size) {
        // The clamp comes before the int conversions, since a point close to the near plane can
        // project far beyond what an int holds.
        return std::clamp((ndc * 0.5f + 0.5f) * static_cast<float>(size), -1.0f,
                          static_cast<float>(size) + 1.0f);
    };
    int left = std::max(0, static_cast<int>(std::floor(px(x0, width))) - 1);
    int bottom = std::max(0, static_cast<int>(std::floor(px(y0, height))) - 1);
    int right = std::min(width, static_cast<int>(std::ceil(px(x1, width))) + 1);
    int top = std::min(height, static_cast<int>(std::ceil(px(y1, height))) + 1);
    if (right <= left || top <= bottom) return false;
    out = {left, bottom, right - left, top - bottom, 0};
    return true;
}

const std::vector<LitTile>& LightTiler::Split(const Mat4& viewProj, float nearW, Vec3 mn, Vec3 mx,
                                              std::span<const LocalLightData* const> lights,
                                              int width, int height, int tile) {
    out_.clear();
    LitTile all;
    if (tile <= 0 || !BoxOnTarget(viewProj, mn, mx, nearW, width, height, all)) return out_;
    // The grid is anchored at the target's origin, not at the box. With tile 64 and a rectangle
    // from 100 to 160, tx0 is 1 and tx1 is 159 / 64 = 2; the two columns are later trimmed to
    // 100..128 and 128..160.
    const int tx0 = all.x / tile, ty0 = all.y / tile;
    const int tx1 = (all.x + all.width - 1) / tile, ty1 = (all.y + all.height - 1) / tile;
    const int cols = tx1 - tx0 + 1, rows = ty1 - ty0 + 1;
    masks_.assign(static_cast<size_t>(cols) * rows, 0);
    const size_t count = std::min<size_t>(lights.size(), 8);
    for (size_t k = 0; k < count; ++k) {
        Vec3 lo, hi;
        LightReachBounds(*lights[k], lo, hi);
        lo = Max(lo, mn);
        hi = Min(hi, mx);
        LitTile r;
        // An empty overlap has to be dropped here, because BoxOnTarget would still project the
        // inverted box to a rectangle.
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z ||
            !BoxOnTarget(viewProj, lo, hi, nearW, width, height, r))
            continue;
        const int rx0 = std::max(tx0, r.x / tile), ry0 = std::max(ty0, r.y / tile);
        const int rx1 = std::min(tx1, (r.x + r.width - 1) / tile);
        const int ry1 = std::min(ty1, (r.y + r.height - 1) / tile);
        for (int y = ry0; y <= ry1; ++y)
            for (int x = rx0; x <= rx1; ++x)
                masks_[static_cast<size_t>(y - ty0) * cols + (x - tx0)] |=
                    static_cast<uint8_t>(1u << k);
    }
    // Runs of equal tiles along each row, each run joined to the one just below it when that
    // spans the same columns with the same lights.
    for (int y = 0; y < rows; ++y) {
        const int py0 = std::max(all.y, (ty0 + y) * tile);
        const int py1 = std::min(all.y + all.height, (ty0 + y + 1) * tile);
        for (int x = 0; x < cols;) {
            const uint8_t mask = masks_[static_cast<size_t>(y) * cols + x];
            int end = x + 1;
            while (end < cols && masks_[static_cast<size_t>(y) * cols + end] == mask) ++end;
            const int px0 = std::max(all.x, (tx0 + x) * tile);
            const int px1 = std::min(all.x + all.width, (tx0 + end) * tile);
            // Rows are walked upwards from the bottom, so a rectangle that ends at py0 is already
            // in out_ and can be stretched.
            auto below = std::find_if(out_.begin(), out_.end(), [&](const LitTile& t) {
                return t.x == px0 && t.width == px1 - px0 && t.lights == mask &&
                       t.y + t.height == py0;
            });
            if (below != out_.end())
                below->height = py1 - below->y;
            else
                out_.push_back({px0, py0, px1 - px0, py1 - py0, mask});
            x = end;
        }
    }
    return out_;
}

}  // namespace parkade
