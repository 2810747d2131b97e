/*
 * Composites colours onto a float pixel buffer and converts the result to 8-bit RGBA.
 */
#include "engine/assets/canvas.h"

#include <algorithm>

namespace parkade {

PaintCanvas::PaintCanvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void PaintCanvas::Blend(int x, int y, Color c, float coverage) {
    Color& d = At(x, y);
    float sa = c.a * coverage;
    if (sa <= 0) return;
    if (sa >= 1) {
        d = c;
        return;
    }
    float a = sa + d.a * (1 - sa);
    if (d.a <= 0) {
        d = {c.r, c.g, c.b, a};
        return;
    }
    // Each colour is weighted by the alpha it contributes, then divided by the total: opaque red
    // at coverage 0.5 over opaque white gives keep = 0.5, a = 1 and (1, 0.5, 0.5).
    float keep = d.a * (1 - sa);
    d = {(c.r * sa + d.r * keep) / a, (c.g * sa + d.g * keep) / a, (c.b * sa + d.b * keep) / a, a};
}

ImageData PaintCanvas::ToImage(std::string name, bool repeat) const {
    ImageData img;
    img.name = std::move(name);
    img.width = width_;
    img.height = height_;
    img.repeat = repeat;
    img.rgba.resize(pixels_.size() * 4);
    // Rounded to nearest; values are never negative here, so adding a half and truncating is
    // the same as lround() without its library call.
    auto byte = [](float v) {
        // Clamped first, because converting a float outside the range of uint8_t is undefined; 0.5
        // becomes 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        img.rgba[i * 4 + 0] = byte(c.r);
        img.rgba[i * 4 + 1] = byte(c.g);
        img.rgba[i * 4 + 2] = byte(c.b);
        img.rgba[i * 4 + 3] = byte(c.a);
    }
    return img;
}

}  // namespace parkade
