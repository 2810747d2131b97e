#pragma once
// Internal to the scene loader: reads scene and prefab files into a SceneTemplate, expanding
// prefab instances and applying their overrides. Checks the shape of every object; field values
// are left to the value checks, which need the whole tree.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene_files/scene_file_loader.h"
#include "engine/scene_files/scene_template.h"

namespace parkade::scenefile {

// No real content comes near these; they stop a hostile or broken file early, with its name.
struct ExpandLimits {
    int maxDepth = 256;
    size_t maxObjects = 200000;
};
inline constexpr uint64_t kMaxContentFileBytes = 16u << 20;

class Expander {
public:
    Expander(SceneTemplate& t, const ContentReader& read, ExpandLimits limits = {})
        : t_(t), read_(read), limits_(limits) {}
    // Adds the objects of one scene file as roots. Throws SceneFileError.
    void AddSceneFile(const std::string& file, IdTable& ids);

private:
    // `label` names the object in messages until its name is known; `rename` (an instance's
    // name) replaces the name written in the file.
    int ExpandObject(const nlohmann::json& j, const Source& src, int parent,
                     const std::string& label, const std::string* rename = nullptr);
    int ExpandInstance(const nlohmann::json& j, const Source& src, int parent,
                       const std::string& label, const std::string* rename);
    void ApplyOverride(int node, const nlohmann::json& j, const Source& src, bool isEntry);
    void ApplyTransform(int node, const nlohmann::json& j, const Source& src);
    NodeComponent& RectOf(int node, const Source& src);
    // Which keys of a component's JSON are not fields: a list entry's "type", and "enabled" and
    // a nested "fields" object in list entries and overrides.
    enum class Keys { ListEntry, Override, AllFields };
    void MergeComponent(NodeComponent& c, const nlohmann::json& fields, const Source& src,
                        const std::string& path, const std::string& where, Keys keys);
    void AddComponents(int node, const nlohmann::json& list, const Source& src);
    void AddChildren(int node, const nlohmann::json& list, const Source& src);
    void SetId(int node, const nlohmann::json& id, const Source& src);
    const nlohmann::json* Document(const std::string& file);
    const Source& NewSource(std::string file, IdTable* ids);
    int NewNode(int parent, std::string name, const Source& src);

    SceneTemplate& t_;
    const ContentReader& read_;
    ExpandLimits limits_;
    std::unordered_map<std::string, const nlohmann::json*> cache_;
    std::vector<std::string> prefabStack_;  // files being expanded, outermost first
};

// Reads root/path whole; nullopt when it is missing or cannot be read. Throws SceneFileError
// (naming `path`) for a folder, anything but a regular file, or one over kMaxContentFileBytes.
std::optional<std::string> ReadFromFolder(const std::filesystem::path& root,
                                          const std::string& path);
// A relative path that stays inside the content folder (no "..", not absolute).
bool InsideContent(const std::string& path);

// Parses a content file, comments allowed; errors name the file, line and column.
nlohmann::json ParseContentJson(const std::string& text, const std::string& file);

// "file: path: where: message", leaving out the parts that are empty.
std::string ErrorText(const std::string& file, const std::string& path, const std::string& where,
                      const std::string& message);

}  // namespace parkade::scenefile
