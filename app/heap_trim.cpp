#include "app/heap_trim.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace parkade {

size_t HeapTrim::HeldFree() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void HeapTrim::Trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // Trimmed blocks still count as free: what matters is what is freed on top of them.
    leastFree_ = HeldFree();
    framesToLook_ = kFramesBetweenLooks;
    ++trims_;
}

void HeapTrim::Present() {
    if (framesLeft_ > 0 && --framesLeft_ == 0) {
        Trim();
        return;
    }
    if (settlingFramesLeft_ <= 0) return;
    --settlingFramesLeft_;
    if (--framesToLook_ > 0) return;
    framesToLook_ = kFramesBetweenLooks;
    const size_t held = HeldFree();
    leastFree_ = std::min(leastFree_, held);
    if (held - leastFree_ >= kFreedBytesWorthATrim) Trim();
}

}  // namespace parkade
