#pragma once
// Graphics quality levels, lowest first. The game's settings store an index into this table.
#include <span>
#include <string_view>

namespace parkade {

struct QualityLevel {
    std::string_view name;
    float renderScale;     // 3D scene resolution relative to the window; the interface stays sharp
    int shadowMapSize;     // texels per side; 0 = no shadows
    int shadowFilterTaps;  // PCF kernel width, 1 to 5 (each tap filters 2×2 texels, so 2 already
                           // covers a 3×3 tent: as soft as 3 for less than half the lookups)
    float anisotropy;      // max anisotropic filtering; 1 = off (used only where supported)
    int msaaSamples;       // 0 = off
    bool fxaa;             // a post-process pass that smooths edges for a fixed cost a pixel
};

// The level a renderer starts at: kGpuQuality on a graphics card, kSoftwareQuality on a
// software rasteriser (no GPU: the CPU draws every pixel, so the cheapest level is the one that
// stays smooth). The game's quality switch can still pick any level.
inline constexpr int kGpuQuality = 2;
inline constexpr int kSoftwareQuality = 0;

std::span<const QualityLevel> QualityLevels();
// Clamps out-of-range indices to the table.
const QualityLevel& QualityAt(int index);
int ClampQuality(int index);

}  // namespace parkade
