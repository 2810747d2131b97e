#pragma once
// Where the game's content folder is: the scene list, scene files and prefabs.
#include <filesystem>

namespace parkade {

// Where an installed game and a build tree keep their content, as seen from the executable.
struct ContentLayout {
    // The installed content folder relative to the executable's folder ("../share/parkade").
    std::filesystem::path fromExecutable;
    // The build tree the executable was built in and the source tree whose content it uses; an
    // executable outside `buildDir` (an installed or copied one) never reads `sourceDir`.
    std::filesystem::path buildDir, sourceDir;
};

// Picks the content folder: `envValue` (PARKADE_CONTENT) when set and not empty, which must then
// be a folder holding scenes.json (a player's or developer's explicit choice); else
// `exeDir`/`fromExecutable` when it holds a scenes.json (an installed game, wherever its prefix
// was moved); else `sourceDir`/content when the executable lies inside `buildDir`. Throws
// SceneFileError naming every place it looked.
std::filesystem::path ChooseContentRoot(const char* envValue, const std::filesystem::path& exeDir,
                                        const ContentLayout& layout);

// The layout this module was built with (install paths and build tree from the build).
ContentLayout BuiltContentLayout();

// ChooseContentRoot() with PARKADE_CONTENT, the running executable's folder and the built layout.
std::filesystem::path FindContentRoot();

}  // namespace parkade
