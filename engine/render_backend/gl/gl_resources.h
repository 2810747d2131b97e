#pragma once
// What the GL backend keeps per registered asset. GL names are plain unsigned ints.
#include <vector>

#include "engine/math/vec.h"
#include "engine/render_backend/mesh_chunks.h"

namespace parkade::gl {

struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    // Which screen winding is the front: found from the mesh's own normals at upload, so
    // either winding convention in the generators draws correctly with back faces culled.
    bool frontIsClockwise = false;
    Vec3 boundsMin, boundsMax;
    // Empty for a mesh drawn whole; else its parts, covering every index (see ChunkMesh).
    std::vector<MeshChunk> chunks;
    // A cheaper version drawn when the mesh is small on screen (see BuildFarMesh), its triangles
    // after the mesh's own in the same buffers; none when farIndexCount is 0.
    uint32_t farFirstIndex = 0;
    int farIndexCount = 0;
};

struct GlTexture {
    unsigned name = 0;
    int width = 0, height = 0;
    Vec4 border;  // 9-slice borders in pixels (left, bottom, right, top)
    bool repeat = true;
};

}  // namespace parkade::gl
