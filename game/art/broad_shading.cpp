#include <algorithm>
#include <vector>

#include "game/art/texture_art.h"

namespace parkade::textures {

ImageData EvenedOut(ImageData image) {
    const int w = image.width, h = image.height, radius = w * 3 / 32;
    if (w <= 0 || h <= 0) return image;
    // Brightness of every texel, then its mean over a (2 radius + 1) square around it, wrapping
    // as the texture does: two box passes, across and down.
    std::vector<float> bright(static_cast<size_t>(w) * h), across(bright.size()),
        local(bright.size());
    double total = 0;
    for (size_t i = 0; i < bright.size(); ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        bright[i] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        total += bright[i];
    }
    const float mean = static_cast<float>(total / static_cast<double>(bright.size()));
    const float n = static_cast<float>(2 * radius + 1);
    auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    // Running sums: add the texel entering the window, drop the one leaving it.
    auto wrap = [](int v, int size) { return ((v % size) + size) % size; };
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        for (int d = -radius; d <= radius; ++d) sum += bright[at(wrap(d, w), y)];
        for (int x = 0; x < w; ++x) {
            across[at(x, y)] = sum / n;
            sum += bright[at(wrap(x + radius + 1, w), y)] - bright[at(wrap(x - radius, w), y)];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int d = -radius; d <= radius; ++d) sum += across[at(x, wrap(d, h))];
        for (int y = 0; y < h; ++y) {
            local[at(x, y)] = sum / n;
            sum += across[at(x, wrap(y + radius + 1, h))] - across[at(x, wrap(y - radius, h))];
        }
    }
    for (size_t i = 0; i < bright.size(); ++i) {
        const float k = mean / std::max(local[i], 1.0f);
        for (int c = 0; c < 3; ++c) {
            uint8_t& v = image.rgba[i * 4 + static_cast<size_t>(c)];
            v = static_cast<uint8_t>(std::clamp(static_cast<float>(v) * k + 0.5f, 0.0f, 255.0f));
        }
    }
    return image;
}

}  // namespace parkade::textures
