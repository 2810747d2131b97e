#pragma once
// The scenes the game ships, from content/scenes.json:
//   {"scenes": [{"name": "Game Play", "files": ["scenes/game_play.json"]}, ...]}
// The first scene listed is the start-up scene.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene_files/scene_file_loader.h"

namespace parkade {

class AssetCatalog;
class Runtime;

inline constexpr const char* kSceneListFile = "scenes.json";

struct SceneListEntry {
    std::string name;
    std::vector<std::string> files;  // relative to the content root
};

// Reads and checks the list: names unique and not empty, every file inside the content folder
// and present. Throws SceneFileError.
std::vector<SceneListEntry> ReadSceneList(const SceneFileOptions& options);

// Adds every listed scene to runtime.scenes() as a file source, in list order. `catalog` must
// outlive the runtime's use of its scenes. Throws SceneFileError.
void RegisterSceneFiles(Runtime& runtime, const std::filesystem::path& contentRoot,
                        const AssetCatalog& catalog, AssetWarmer warm = {});
void RegisterSceneFiles(Runtime& runtime, const SceneFileOptions& options);

}  // namespace parkade
