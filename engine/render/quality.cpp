/*
 * Holds the fixed table of quality levels and lets callers look one up by an index that may be out
 * of range.
 */
#include "engine/render/quality.h"

#include <algorithm>

namespace parkade {
namespace {
constexpr QualityLevel kLevels[] = {
    {"Fastest", 0.6f, 0, 1, 1, 0},
    {"Fast", 0.8f, 1024, 2, 2, 0},
    {"Good", 1.0f, 2048, 2, 4, 0},
    {"Beautiful", 1.0f, 2048, 5, 8, 4},
    {"Fantastic", 1.0f, 4096, 5, 16, 4},
};
}  // namespace

std::span<const QualityLevel> QualityLevels() { return kLevels; }

// With five levels, -1 becomes 0 and 9 becomes 4.
int ClampQuality(int index) {
    return std::clamp(index, 0, static_cast<int>(std::size(kLevels)) - 1);
}

const QualityLevel& QualityAt(int index) { return kLevels[ClampQuality(index)]; }

}  // namespace parkade
