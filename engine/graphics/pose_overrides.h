#pragma once
// Drawing objects somewhere other than their transforms say, for one frame: moving bodies are
// drawn between their last two physics steps, and everything under such a body (wheels, body
// meshes, lights, a camera riding on it) moves with it. The render system gets the list of
// (object, pose to draw it at) once per frame from whoever knows (the app asks the physics
// world), and shifts each drawn thing by its nearest listed ancestor's shift. Transforms are
// never written: scripts and physics keep seeing the stepped poses.
//
// Cost per frame: one shift per listed object, and per drawn thing a check of its cached
// ancestor. The cache is rebuilt when the list's objects change, when any object changes parent,
// or when the scene changes; the vectors are reused, so a steady frame allocates nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace parkade {

class SceneObject;

// Where `object` is drawn this frame (world position and rotation; its scale is kept).
struct PoseOverride {
    const SceneObject* object = nullptr;
    Vec3 position;
    Quat rotation;
};

// The rigid move from an object's transform to where it is drawn: drawn = shift × world.
struct PoseShift {
    Quat rotation;
    Vec3 translation;
    Mat4 matrix;
    Vec3 Point(Vec3 p) const { return rotation * p + translation; }
};

// What a drawn component remembers of its nearest listed ancestor.
struct PoseSlotCache {
    int32_t slot = -1;
    uint64_t epoch = 0;  // 0: never looked up
};

class PoseOverrides {
public:
    // The list to fill for this frame (emptied first).
    std::vector<PoseOverride>& BeginFrame();
    // Works out the shifts of the list just filled. `hierarchyVersion` is the runtime's count of
    // parent changes.
    void EndFrame(uint64_t hierarchyVersion);
    // Forget every cached ancestor (a scene change).
    void Invalidate() { stale_ = true; }

    // The shift of `object`'s drawing, or null when it is drawn where its transform says. The
    // cached form is for components drawn every frame; the plain one walks up each call.
    const PoseShift* ShiftFor(const SceneObject& object, PoseSlotCache& cache) const;
    const PoseShift* ShiftFor(const SceneObject& object) const;

    size_t size() const { return list_.size(); }
    uint64_t epoch() const { return epoch_; }

private:
    int SlotOf(const SceneObject& object) const;
    const PoseShift* Shift(int slot) const {
        return slot >= 0 && moved_[static_cast<size_t>(slot)] ? &shifts_[static_cast<size_t>(slot)]
                                                              : nullptr;
    }

    std::vector<PoseOverride> list_;
    std::vector<PoseShift> shifts_;            // by slot (index in list_)
    std::vector<uint8_t> moved_;               // by slot: 0 when drawn at its transform
    std::vector<const SceneObject*> objects_;  // last epoch's objects, by slot
    std::vector<std::pair<const SceneObject*, int>> sorted_;  // objects_ by address, for lookups
    uint64_t hierarchyVersion_ = 0;
    uint64_t epoch_ = 1;
    bool stale_ = true;
};

}  // namespace parkade
