#include "engine/render_backend/quality.h"

#include <algorithm>

namespace parkade {
namespace {
// Edge smoothing: "Fastest" has none of its own (its scene, drawn at 0.6 and filtered up, is
// already soft), as the smoothing pass cost more than half its frame on a software rasteriser;
// the two middle levels smooth with the pass, the top two multisample.
constexpr QualityLevel kLevels[] = {
    {"Fastest", 0.6f, 0, 1, 1, 0, false},
    {"Fast", 0.8f, 1024, 2, 2, 0, true},
    {"Good", 1.0f, 2048, 2, 4, 0, true},
    {"Beautiful", 1.0f, 2048, 5, 8, 4, false},
    {"Fantastic", 1.0f, 4096, 5, 16, 4, false},
};
}  // namespace

std::span<const QualityLevel> QualityLevels() { return kLevels; }

int ClampQuality(int index) {
    return std::clamp(index, 0, static_cast<int>(std::size(kLevels)) - 1);
}

const QualityLevel& QualityAt(int index) { return kLevels[ClampQuality(index)]; }

}  // namespace parkade
