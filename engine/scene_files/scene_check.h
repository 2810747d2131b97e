#pragma once
// Internal to the scene loader: checks an expanded scene against the type registry and the asset
// catalog, converting every field to the value it will be set to. References become placeholders
// (see RefTarget) because the objects they name do not exist yet.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/scene_files/scene_template.h"

namespace parkade {

class AssetCatalog;
class Component;
class TypeRegistry;
struct FieldType;

namespace scenefile {

class Checker {
public:
    Checker(SceneTemplate& t, const TypeRegistry& types, const AssetCatalog* catalog);
    ~Checker();
    // Finds every component's type. Must run before CheckNode, which needs the types of the
    // objects a reference points at. Throws SceneFileError.
    void ResolveTypes();
    // Converts the fields of one object's components. Throws SceneFileError.
    void CheckNode(int node);

private:
    FieldValue Convert(const nlohmann::json& j, const FieldType& type, const Source& src);
    FieldValue ConvertStruct(const nlohmann::json& j, const FieldType& type, const Source& src);
    FieldValue ConvertArray(const nlohmann::json& j, const FieldType& type, const Source& src);
    FieldValue ConvertBindings(const nlohmann::json& j, const FieldType& type, const Source& src);
    FieldValue ConvertAsset(const nlohmann::json& j, const FieldType& type, const Source& src);
    // A reference "#id", "#id/Child/Path", with ":Type" for a component. `required` is the
    // component type the field needs (null for an object reference); the component's index on
    // its object is returned through `component` (-1 for none).
    int ResolveRef(const nlohmann::json& j, const TypeInfo* required, bool wantComponent,
                   const Source& src, int& component);
    FieldValue Placeholder(int node, int component);
    bool IsA(const TypeInfo& base, const TypeInfo& type);
    [[noreturn]] void Fail(const Source& src, const std::string& message) const;

    SceneTemplate& t_;
    const TypeRegistry& types_;
    const AssetCatalog* catalog_;
    std::string path_;   // object being checked
    std::string where_;  // "Type.field[2].x" being checked
    // One detached instance per component type, made only to test "is a" for references
    // through the type's own dynamic_cast; never attached to an object.
    std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> prototypes_;
    std::set<std::pair<AssetKind, std::string>, std::less<>> assetsSeen_;
};

}  // namespace scenefile
}  // namespace parkade
