#pragma once
// Objects and components by path, as the automation commands name them.
//
// An object path is names joined by "/" from a root object of the current scene or of the
// objects kept across loads (the current scene is searched first); at each step the first
// child of that name counts, inactive ones included. A component path adds ":Type", and "[n]"
// for the n-th (from 0) component of that type on the object, as ComponentPath() writes them.
// Component types are the class names of the type registry; a derived class matches its base.
#include <functional>
#include <string>
#include <string_view>

namespace parkade {
class Component;
class Runtime;
class SceneObject;
struct TypeInfo;
}  // namespace parkade

namespace parkade::automation {

// A component path ("Path:Type", as get writes a component reference) names its object.
SceneObject* FindObject(Runtime& rt, std::string_view path);
// Throws CommandError naming the path.
SceneObject& RequireObject(Runtime& rt, std::string_view path);
const TypeInfo& RequireComponentType(std::string_view name);
Component& RequireComponent(SceneObject& object, const TypeInfo& type);

// The component a command names: `componentName` on the object at `path`, or, when
// `componentName` is empty, the component `path` names ("Path:Type[n]"). Throws CommandError.
Component* FindComponentForCommand(Runtime& rt, std::string_view path,
                                   std::string_view componentName);

// Resolves "Path:Type[n]" (or a bare object path, meaning its first component of `required`).
// The component must be a `required` when that is given. Null with `error` set otherwise.
Component* FindComponentByPath(Runtime& rt, std::string_view path, const TypeInfo* required,
                               std::string& error);

// Every object of the current scene, then of the kept objects, parents before children.
void ForEachObject(Runtime& rt, const std::function<void(SceneObject&)>& visit);

// True when `object` is `ancestor` or lies below it.
bool IsSelfOrBelow(const SceneObject* object, const SceneObject& ancestor);

}  // namespace parkade::automation
