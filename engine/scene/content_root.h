#pragma once
// Where the game's content folder is: the scene list, scene files and prefabs.
#include <filesystem>

namespace parkade {

// Picks the content folder, first match wins: `envValue` (PARKADE_CONTENT) when set and not
// empty, which must then be a folder; else a "content" folder with a scenes.json beside the
// executable or up to three levels above it; else `sourceDir`/content. Throws SceneFileError
// naming every place it looked.
std::filesystem::path ChooseContentRoot(const char* envValue, const std::filesystem::path& exeDir,
                                        const std::filesystem::path& sourceDir);

// ChooseContentRoot() with PARKADE_CONTENT, the running executable's folder and the source tree
// this module was built from.
std::filesystem::path FindContentRoot();

}  // namespace parkade
