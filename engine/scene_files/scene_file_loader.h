#pragma once
// Builds scenes from the JSON files in content/ (the format is described in content/README.md).
//
// A load runs in steps so a background load can show a real loading bar: read and expand the
// files (prefabs included), check every type, field, value, reference and asset name, create the
// objects in chunks, set their fields, then warm the assets the scene uses. Nothing is created
// until everything has been checked, and the scene is handed over only when every step worked:
// a bad file gives one error naming the file, the object path and the field, never half a scene.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset_name.h"
#include "engine/core/scene_registry.h"

namespace parkade {

class AssetCatalog;
namespace scenefile {
class SceneTemplateCache;
}
class Runtime;
class Scene;
class TypeRegistry;

// Called once per distinct asset a loaded scene uses, during the load's last steps (the app
// builds meshes and textures here so the first frame does not stall).
using AssetWarmer = std::function<void(AssetKind kind, const std::string& name)>;

// Reads a content file by its path relative to the content root; nullopt when it cannot.
using ContentReader = std::function<std::optional<std::string>(const std::string& path)>;

struct SceneFileOptions {
    std::filesystem::path contentRoot;
    // Must outlive every load made with these options. Without one, any asset name is an error.
    const AssetCatalog* catalog = nullptr;
    const TypeRegistry* types = nullptr;  // null: TypeRegistry::Global()
    AssetWarmer warm;
    // Default: read from contentRoot. Tests hand in snippets.
    ContentReader read;
    // Checked scenes kept across the loads made with these options (null: every load reads,
    // parses and checks its files in full). RegisterSceneFiles gives its scenes one.
    std::shared_ptr<scenefile::SceneTemplateCache> templates;
    size_t objectsPerStep = 256;
    size_t assetsPerStep = 16;
    // Limits no real content comes near; past them the load fails, naming the file.
    int maxDepth = 256;
    size_t maxObjects = 200000;
};

// A builder for one scene made of `files` (paths relative to the content root). The files of
// one scene share one id table, so a HUD file can reference objects of the level file.
std::unique_ptr<SceneBuilder> MakeSceneFileBuilder(Runtime& runtime, std::string sceneName,
                                                   std::vector<std::string> files,
                                                   SceneFileOptions options);

// A registry source for those files.
SceneSource SceneFileSource(std::vector<std::string> files, SceneFileOptions options);

// Runs every step at once (tools, tests). `scene` is null and `error` set on failure.
struct SceneLoadResult {
    std::unique_ptr<Scene> scene;
    std::string error;
};
SceneLoadResult LoadSceneFiles(Runtime& runtime, std::string sceneName,
                               std::vector<std::string> files, const SceneFileOptions& options);

}  // namespace parkade
