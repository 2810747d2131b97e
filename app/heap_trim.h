#pragma once
// Gives memory the game freed back to the system. The allocator keeps freed blocks for reuse, and
// a load frees much of it at once (the scene file's parse, the pixels and samples the devices
// copied, the old scene), as do the GL driver's first frames (the shader compiler it sets up and
// releases, the programs it builds for each new drawing state): left alone, that stays resident.
// So the heap is trimmed a few frames after each scene change, and in the seconds that follow
// whenever a periodic look finds much more held free than after the last trim. Not later: in
// steady play the driver frees and takes back its per-frame buffers, which a trim would only
// make it fault in again.
#include <cstddef>

#include "engine/core/runtime.h"

namespace parkade {

class HeapTrim final : public RuntimeSystem {
public:
    HeapTrim() : RuntimeSystem(SystemOrder::Housekeeping) {}
    // A few frames after the change: the new scene has uploaded what its first frames draw.
    void SceneChanged() override {
        framesLeft_ = kFramesAfterLoad;
        settlingFramesLeft_ = kSettlingFrames;
    }
    void Present() override;
    int trims() const { return trims_; }

    static constexpr int kFramesAfterLoad = 3;
    // How often the allocator's free memory is looked at, and how much more of it than just after
    // the last trim (or than the least seen since) is worth a trim.
    static constexpr int kFramesBetweenLooks = 10;
    static constexpr int kSettlingFrames = 300;  // looks in the first seconds of a scene
    static constexpr size_t kFreedBytesWorthATrim = size_t{1} << 20;

private:
    void Trim();
    // Free bytes the allocator holds, 0 where it cannot tell.
    static size_t HeldFree();

    int framesLeft_ = kFramesAfterLoad;  // the first scene counts as a load
    int framesToLook_ = kFramesBetweenLooks;
    int settlingFramesLeft_ = kSettlingFrames;
    size_t leastFree_ = 0;  // since the last trim
    int trims_ = 0;
};

}  // namespace parkade
