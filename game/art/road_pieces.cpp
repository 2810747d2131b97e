#include "game/art/road_pieces.h"

#include <algorithm>
#include <array>

#include "engine/assets/mesh_builder.h"

namespace parkade {

MeshData BuildScaledRoadPiece(std::string name, int repeats, float xScale) {
    constexpr float kWidth = 8, kLength = 40;
    // The road texture across, in 256ths: the kerb, bank and edge line to 40, the centre line
    // between 120 and 136; each band keeps its metres, the lanes between them take the rest.
    constexpr std::array<float, 6> kU = {0, 40.0f / 256, 120.0f / 256, 136.0f / 256,
                                         216.0f / 256, 1};
    // So narrow a road that the bands would not fit keeps them in proportion instead.
    const float squeeze = std::min(1 / xScale, 1 / (2 * (kU[1] + kU[3] - 0.5f)));
    // The edge bands are measured from their side, the centre line's from the middle.
    std::array<float, 6> x{};
    for (size_t i = 0; i < kU.size(); ++i) {
        const bool middle = i == 2 || i == 3;
        const float side = kU[i] < 0.5f ? -kWidth / 2 : kWidth / 2;
        const float from = middle ? 0.5f : (kU[i] < 0.5f ? 0.0f : 1.0f);
        x[i] = (middle ? 0 : side) + (kU[i] - from) * kWidth * squeeze;
    }
    const float hz = kLength / 2, v = static_cast<float>(repeats);
    MeshBuilder b(std::move(name));
    for (size_t i = 0; i + 1 < kU.size(); ++i)
        b.Quad({x[i], 0, -hz}, {x[i], 0, hz}, {x[i + 1], 0, hz}, {x[i + 1], 0, -hz}, {kU[i], 0},
               {kU[i], v}, {kU[i + 1], v}, {kU[i + 1], 0});
    return std::move(b).Build();
}

}  // namespace parkade
