#pragma once
// A structural dump of a scene: names, tags, active flags, local transforms, components and
// their reflected field values, with references written as paths ("Canvas/HUD/Pause:Button").
// Two loads of the same file dump the same text; the automation driver returns it as JSON.
#include <string>

namespace parkade {

class Component;
class Scene;
class SceneObject;
struct FieldType;
struct FieldValue;

// JSON: {"scene": name, "objects": [{"name", "tag", "active", "position", "rotation" (Euler
// degrees), "scale", "components": [{"type", "enabled", "fields"}], "children"}]}. References
// are {"ref": path}, enumerations their names. One line unless `indent` >= 0.
std::string DumpScene(const Scene& scene, int indent = -1);
std::string DumpObject(const SceneObject& object, int indent = -1);
// One field value as the dump writes it (`type`, when known, names enumerations and records).
std::string DumpValue(const FieldValue& value, const FieldType* type);

// "Parent/Child/Object" from the scene root.
std::string ObjectPath(const SceneObject& object);
// "Parent/Child/Object:Type", with "[n]" after the type for the n-th (from 0) of several.
std::string ComponentPath(const Component& component);

}  // namespace parkade
