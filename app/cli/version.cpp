/*
 * Builds the version text from two macros the build may define, with "unknown" standing in for one
 * it does not.
 */
#include "app/cli/version.h"

#ifndef PARKADE_VERSION
#define PARKADE_VERSION "unknown"
#endif
#ifndef PARKADE_BUILD_TYPE
#define PARKADE_BUILD_TYPE "unknown"
#endif

namespace parkade {

std::string_view ProgramVersion() { return PARKADE_VERSION; }
// A macro defined as "" begins with its terminating zero and reads "unnamed".
std::string_view BuildType() { return PARKADE_BUILD_TYPE[0] ? PARKADE_BUILD_TYPE : "unnamed"; }

std::string VersionText() {
    return "parkade " + std::string(ProgramVersion()) + " (" + std::string(BuildType()) +
           " build)\nFree software under the MIT licence: you may use, copy, change and share "
           "it.\n";
}

}  // namespace parkade
