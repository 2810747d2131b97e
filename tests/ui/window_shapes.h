#pragma once
// Window shapes from square to ultra-wide for the layout tests, and whether two rectangles on
// the screen overlap.
#include <string>

#include "engine/ui/rect_transform.h"

namespace parkade {

struct WindowShape {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// 1:1, 4:3, 16:9 and 21:9.
inline constexpr WindowShape kSquareToUltraWide[] = {
    {720, 720}, {960, 720}, {1280, 720}, {1680, 720}};

inline bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

inline bool OnScreen(const ScreenRect& r, const WindowShape& s) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(s.width) &&
           r.y + r.height <= static_cast<float>(s.height);
}

}  // namespace parkade
