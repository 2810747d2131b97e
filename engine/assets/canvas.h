#pragma once
// A floating-point RGBA image to paint generated art on, kept in straight (not premultiplied)
// alpha and turned into 8-bit ImageData at the end. Fully transparent pixels keep the colour of
// what was drawn nearest (white by default), so filtering at sprite edges never pulls in a dark
// fringe.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_data.h"
#include "engine/assets/colors.h"

namespace parkade {

class PaintCanvas {
public:
    PaintCanvas(int width, int height, Color fill = Color{1, 1, 1, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Source-over in straight alpha, with the source's alpha scaled by `coverage`.
    void Blend(int x, int y, Color c, float coverage);

    // Paints every pixel from f(x, y), given the pixel's centre in pixels.
    template <class F>
    void Shade(F f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                At(x, y) = f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }

    // Fills a shape given by a signed distance in "design units": the canvas is `designSize`
    // units across its width (y down, as on screen), and coverage comes from the distance at
    // each pixel centre, which anti-aliases every edge by about one pixel. The distance must
    // not change faster than the distance to the shape does (true of exact distances and of
    // their unions and differences), so a tile whose centre is far from any edge is filled or
    // skipped whole.
    template <class Sdf>
    void Fill(float designSize, Sdf sdf, Color c) {
        constexpr int kTile = 8;
        const float toDesign = designSize / static_cast<float>(width_);
        const float reach = (kTile * 0.7072f + 0.5f) * toDesign;  // half diagonal plus the blur
        for (int ty = 0; ty < height_; ty += kTile)
            for (int tx = 0; tx < width_; tx += kTile) {
                const int x1 = std::min(tx + kTile, width_), y1 = std::min(ty + kTile, height_);
                float centre = sdf(Vec2{(static_cast<float>(tx + x1) * 0.5f) * toDesign,
                                        (static_cast<float>(ty + y1) * 0.5f) * toDesign});
                if (centre > reach) continue;
                for (int y = ty; y < y1; ++y)
                    for (int x = tx; x < x1; ++x) {
                        float coverage = 1;
                        if (centre > -reach) {
                            Vec2 p{(static_cast<float>(x) + 0.5f) * toDesign,
                                   (static_cast<float>(y) + 0.5f) * toDesign};
                            coverage = std::min(1.0f, 0.5f - sdf(p) / toDesign);
                        }
                        if (coverage > 0) Blend(x, y, c, coverage);
                    }
            }
    }

    ImageData ToImage(std::string name, bool repeat) const;

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

}  // namespace parkade
