/*
 * Settles which folder the game reads its content from, using the presence of a scenes.json file
 * as the test. FindContentRoot gathers the environment value, the executable's folder and the
 * built layout, and ChooseContentRoot decides among them without reading any global state, so it
 * can be called with made-up inputs. An environment value ends the search either way: it is
 * returned or it throws.
 */
#include "engine/scene_files/content_root.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/scene_files/scene_file_error.h"

#ifndef PARKADE_CONTENT_FROM_EXE
#define PARKADE_CONTENT_FROM_EXE "../share/parkade"
#endif
#ifndef PARKADE_BINARY_DIR
#define PARKADE_BINARY_DIR ""
#endif
#ifndef PARKADE_SOURCE_DIR
#define PARKADE_SOURCE_DIR ""
#endif

namespace parkade {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable folder count as false instead of throwing.
bool HoldsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes.json", ec);
}

// True when `path` is `dir` or lies below it (both made absolute and normal, links kept).
bool Inside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    // Normalising first removes "..", so "/a/build/../x" does not count as inside "/a/build".
    // Whole path parts are then compared, so "/a/build2" does not either, though its text starts
    // the same.
    const fs::path p = fs::absolute(path, ec).lexically_normal();
    const fs::path d = fs::absolute(dir, ec).lexically_normal();
    auto pi = p.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++pi) {
        if (di->empty()) continue;  // the trailing separator of "dir/"
        if (pi == p.end() || *pi != *di) return false;
    }
    return true;
}

}  // namespace

fs::path ChooseContentRoot(const char* envValue, const fs::path& exeDir, const ContentLayout& layout) {
    std::string tried;
    // Each rejected folder is added to `tried` for the final message, so every candidate should go
    // through here.
    auto consider = [&](const fs::path& candidate) {
        if (HoldsContent(candidate)) return true;
        tried += " " + candidate.string() + ",";
        return false;
    };
    if (envValue && envValue[0]) {
        std::error_code ec;
        // A relative value is resolved against the current directory now, so the returned path
        // still holds if the process changes directory later.
        const fs::path p = fs::absolute(envValue, ec).lexically_normal();
        if (!fs::is_directory(p, ec))
            throw SceneFileError("PARKADE_CONTENT is \"" + std::string(envValue) +
                                 "\", which is not a folder");
        if (HoldsContent(p)) return p;
        throw SceneFileError("PARKADE_CONTENT is \"" + std::string(envValue) +
                             "\", which holds no scenes.json");
    }
    if (!exeDir.empty()) {
        const fs::path installed = (exeDir / layout.fromExecutable).lexically_normal();
        if (consider(installed)) return installed;
        if (!layout.buildDir.empty() && !layout.sourceDir.empty() && Inside(exeDir, layout.buildDir)) {
            const fs::path tree = (layout.sourceDir / "content").lexically_normal();
            if (consider(tree)) return tree;
        }
    }
    // Drops the comma after the last entry: " /a, /b," becomes " /a, /b". With no executable
    // folder nothing was tried, and pop_back on an empty string is undefined.
    if (!tried.empty()) tried.pop_back();
    throw SceneFileError("no content folder (a folder holding scenes.json) found; reinstall the "
                         "game or set PARKADE_CONTENT. Looked at:" +
                         (tried.empty() ? std::string(" nothing") : tried));
}

ContentLayout BuiltContentLayout() {
    return {PARKADE_CONTENT_FROM_EXE, PARKADE_BINARY_DIR, PARKADE_SOURCE_DIR};
}

fs::path FindContentRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, an empty folder is passed on, which leaves PARKADE_CONTENT as
    // the one way to find the content.
    return ChooseContentRoot(std::getenv("PARKADE_CONTENT"), ec ? fs::path() : exe.parent_path(),
                             BuiltContentLayout());
}

}  // namespace parkade
