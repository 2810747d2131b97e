#include "app/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace parkade {

void HeapTrim::Present() {
    if (framesLeft_ <= 0 || --framesLeft_ > 0) return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++trims_;
}

}  // namespace parkade
