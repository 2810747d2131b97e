/*
 * Finds the folder the game's content is read from. FindContentRoot gathers the inputs from the
 * process, and ChooseContentRoot decides from its arguments and the file system: the environment
 * value first, then folders at and above the executable, then the source tree. The searched places
 * count only if they hold scenes.json, and failing them all throws with the list of paths tried.
 */
#include "engine/scene/content_root.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/scene/scene_file_error.h"

#ifndef PARKADE_SOURCE_DIR
#define PARKADE_SOURCE_DIR ""
#endif

namespace parkade {

namespace fs = std::filesystem;

namespace {
bool HoldsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes.json", ec);
}
}  // namespace

fs::path ChooseContentRoot(const char* envValue, const fs::path& exeDir, const fs::path& sourceDir) {
    std::error_code ec;
    // A set value ends the search either way: a folder is accepted without looking for
    // scenes.json, and anything else throws rather than falling back to other content.
    if (envValue && envValue[0]) {
        fs::path p(envValue);
        if (!fs::is_directory(p, ec))
            throw SceneFileError("PARKADE_CONTENT is \"" + p.string() + "\", which is not a folder");
        return fs::absolute(p, ec);
    }
    std::string tried;
    if (!exeDir.empty()) {
        fs::path dir = exeDir;
        // From /a/b/c/d this tries content in /a/b/c/d, /a/b/c, /a/b and /a.
        for (int up = 0; up <= 3; ++up) {
            fs::path candidate = dir / "content";
            if (HoldsContent(candidate)) return candidate.lexically_normal();
            tried += " " + candidate.lexically_normal().string() + ",";
            // The root folder is its own parent, so stop there instead of testing it again.
            if (!dir.has_parent_path() || dir.parent_path() == dir) break;
            dir = dir.parent_path();
        }
    }
    if (!sourceDir.empty()) {
        fs::path candidate = sourceDir / "content";
        if (HoldsContent(candidate)) return candidate;
        tried += " " + candidate.string() + ",";
    }
    if (!tried.empty()) tried.pop_back();
    throw SceneFileError("no content folder (a folder \"content\" holding scenes.json) found; "
                         "set PARKADE_CONTENT. Looked at:" + tried);
}

fs::path FindContentRoot() {
    std::error_code ec;
    // If the link cannot be read, an empty exeDir skips the upward walk.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ChooseContentRoot(std::getenv("PARKADE_CONTENT"), ec ? fs::path() : exe.parent_path(),
                             fs::path(PARKADE_SOURCE_DIR));
}

}  // namespace parkade
