#pragma once
// Gives the memory a scene load and its first frames freed back to the system. The allocator
// keeps freed blocks for reuse, and a load frees much of it at once (the scene file's parse, the
// pixels and samples the devices copied, the old scene): left alone, that stays resident.
#include "engine/core/runtime.h"

namespace parkade {

class HeapTrim final : public RuntimeSystem {
public:
    HeapTrim() : RuntimeSystem(SystemOrder::Housekeeping) {}
    // A few frames after the change: the new scene has uploaded what its first frames draw.
    void SceneChanged() override { framesLeft_ = kFramesAfterLoad; }
    // After a burst of frees outside a load; a trim already due stays as it is.
    void TrimSoon() {
        if (framesLeft_ <= 0) framesLeft_ = 1;
    }
    void Present() override;
    int trims() const { return trims_; }

    static constexpr int kFramesAfterLoad = 3;

private:
    int framesLeft_ = kFramesAfterLoad;  // the first scene counts as a load
    int trims_ = 0;
};

}  // namespace parkade
