#pragma once
// Internal to the scene loader: a scene file expanded into a flat tree of objects (prefabs
// resolved, overrides applied) that is checked in full before any object exists.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset_name.h"
#include "engine/core/field_value.h"
#include "engine/math/vec.h"

namespace parkade {

struct FieldInfo;
struct TypeInfo;

namespace scenefile {

// Ids of one scope: the files of a scene share one, each prefab instance has its own.
struct IdTable {
    std::unordered_map<std::string, int> ids;  // id -> node index
};

// Where a piece of JSON was written: which file (for messages) and which ids it sees.
struct Source {
    std::string file;
    IdTable* ids = nullptr;
};

// A field as written, kept unconverted until the checks know every object of the scene.
struct RawField {
    std::string name;
    const nlohmann::json* value = nullptr;
    const Source* source = nullptr;
};

struct NodeComponent {
    std::string typeName;
    const Source* source = nullptr;  // where the component was declared
    bool enabled = true;
    std::vector<RawField> fields;
    // Set by the checks.
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, FieldValue>> values;
};

struct Node {
    std::string name;
    std::string path;  // "Canvas/HUD/PauseButton", kept up to date with the names above it
    int depth = 1;     // a root is 1
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    int parent = -1;
    std::vector<int> children;
    std::vector<NodeComponent> components;
    const Source* source = nullptr;  // where the object was declared
};

// What a reference in a checked value points at; the value holds a placeholder id whose index
// is 1 + the position in SceneTemplate::refs until the objects exist.
struct RefTarget {
    int node = -1;
    int component = -1;  // -1: the object itself
};

// A file's text as a kept template remembers it: its length and a 64-bit hash, not the text
// (a kept scene would otherwise hold the text of every prefab it was made of).
struct TextFingerprint {
    size_t size = 0;
    size_t hash = 0;
    static TextFingerprint Of(std::string_view text) {
        return {text.size(), std::hash<std::string_view>{}(text)};
    }
    bool operator==(const TextFingerprint&) const = default;
};

struct SceneTemplate {
    // Parents always come before their children, and siblings keep their order.
    std::vector<Node> nodes;
    std::vector<RefTarget> refs;
    std::vector<std::pair<AssetKind, std::string>> assets;  // distinct, in first-use order
    // Every file read, with what its text was, in reading order: a kept template is reused only
    // while each still reads the same (see SceneTemplateCache).
    std::vector<std::pair<std::string, TextFingerprint>> inputs;
    // Owners of what RawField and Node point into. The documents are freed once every value is
    // converted; RawField::value is not read after that.
    std::vector<std::unique_ptr<nlohmann::json>> documents;
    std::vector<std::unique_ptr<Source>> sources;
    std::vector<std::unique_ptr<IdTable>> idTables;
};

// "Canvas/HUD/PauseButton".
inline const std::string& NodePath(const SceneTemplate& t, int node) { return t.nodes[node].path; }
// The descendant of `node` at "Child/Grandchild" (first match by name at each step; "" is
// `node` itself), or -1.
int FindRelative(const SceneTemplate& t, int node, std::string_view path);

}  // namespace scenefile
}  // namespace parkade
