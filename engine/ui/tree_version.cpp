/*
 * Process-wide change counter; it starts at 1 so a new UiSystem's builtVersion_ of 0 reads as
 * stale.
 */
#include "engine/ui/tree_version.h"

namespace parkade {
namespace {
uint64_t gVersion = 1;
}  // namespace

uint64_t UiTreeVersion() {
    return gVersion;
}
void MarkUiTreeChanged() {
    ++gVersion;
}

}  // namespace parkade
