#include "engine/render_backend/vertex_weld.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace parkade {

static_assert(sizeof(Vertex) == 12 * sizeof(float), "no padding bytes in a vertex's key");

std::vector<Vertex> WeldVertices(std::span<const Vertex> vertices, std::vector<uint32_t>& indices) {
    // Keyed by the bytes, so -0 and 0 stay apart and a NaN still equals itself: never merges
    // two corners that could draw differently.
    auto bytes = [](const Vertex& v) {
        return std::string_view(reinterpret_cast<const char*>(&v), sizeof(Vertex));
    };
    std::vector<Vertex> welded;
    welded.reserve(vertices.size());
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(vertices.size());
    std::vector<uint32_t> newIndex(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto [it, added] =
            seen.try_emplace(bytes(vertices[i]), static_cast<uint32_t>(welded.size()));
        if (added) welded.push_back(vertices[i]);
        newIndex[i] = it->second;
    }
    for (uint32_t& i : indices) i = newIndex[i];
    return welded;
}

}  // namespace parkade
