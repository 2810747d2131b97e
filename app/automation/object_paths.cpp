/*
 * Turns the path strings of commands into live objects and components, and walks the objects of
 * both scenes. Lookups rest on two steps: a plain search by object path, and FindComponentByPath,
 * which splits off the ":Type[n]" suffix and then uses that search. The Find functions for paths
 * return null on failure, while the Require functions throw CommandError with a message for the
 * reply. Nothing is cached, so each call sees the scenes as they are at that moment.
 */
#include "app/automation/object_paths.h"

#include <charconv>

#include "app/automation/json_args.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace parkade::automation {
namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The n-th component of `type` on the object; null when there are fewer.
Component* NthComponent(const SceneObject& o, const TypeInfo& type, size_t n) {
    // n counts down only on live components of the type. With components A, B, A and n = 1, the
    // first A lowers n to 0, B is skipped and the second A is returned.
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (c->isDestroyed() || !type.IsA(*c)) continue;
        if (n-- == 0) return c;
    }
    return nullptr;
}

}  // namespace

namespace {

SceneObject* FindObjectByName(Runtime& rt, std::string_view path) {
    if (path.empty()) return nullptr;
    // There may be no current scene; the search then goes straight to the kept objects.
    SceneObject* o = rt.activeScene() ? rt.activeScene()->FindPath(path) : nullptr;
    if (!o) o = rt.persistentScene().FindPath(path);
    return o && !o->isDestroyed() ? o : nullptr;
}

// True when `path` ends in ":Type" (or ":Type[n]") after its last "/".
bool NamesComponent(std::string_view path) {
    // In "Lot/Car:Light" nothing but the type follows the last colon, so this holds. In
    // "Lot:1/Car" a "/" comes after it, so the colon belongs to an object's name.
    const size_t colon = path.rfind(':');
    return colon != std::string_view::npos && path.find('/', colon) == std::string_view::npos;
}

}  // namespace

// The "path:Type" form that get writes for a component reference names that component's object.
SceneObject* FindObject(Runtime& rt, std::string_view path) {
    // The whole string is tried as an object path first, so an object whose own name contains a
    // colon can still be reached.
    if (SceneObject* o = FindObjectByName(rt, path)) return o;
    if (!NamesComponent(path)) return nullptr;
    std::string error;
    // The message is dropped here because callers get only null; RequireObject asks again when it
    // needs the text.
    Component* c = FindComponentByPath(rt, path, nullptr, error);
    return c ? &c->object() : nullptr;
}

SceneObject& RequireObject(Runtime& rt, std::string_view path) {
    if (SceneObject* o = FindObject(rt, path)) return *o;
    std::string error = "no object at " + Quote(path);
    // Called only for its message: it replaces the general "no object at" text with the exact
    // cause, such as an unknown component or a bad index.
    if (NamesComponent(path)) FindComponentByPath(rt, path, nullptr, error);
    throw CommandError(error);
}

Component* FindComponentForCommand(Runtime& rt, std::string_view path,
                                   std::string_view componentName) {
    std::string error;
    if (componentName.empty()) {
        if (Component* c = FindComponentByPath(rt, path, nullptr, error)) return c;
        throw CommandError(error);
    }
    const TypeInfo& type = RequireComponentType(componentName);
    // A path that is itself an object, or has no type suffix, is searched for the named component.
    // Testing for the object first keeps names with colons from being read as component paths.
    if (FindObjectByName(rt, path) || !NamesComponent(path))
        return &RequireComponent(RequireObject(rt, path), type);
    // Here the path already picks a component, which must also be of the named type:
    // "Car:Light[1]" with "Light" gives the second Light, not the first.
    if (Component* c = FindComponentByPath(rt, path, &type, error)) return c;
    throw CommandError(error);
}

const TypeInfo& RequireComponentType(std::string_view name) {
    const TypeInfo* t = TypeRegistry::Global().Find(name);
    // The registry also knows types that are not components, so finding the name is not enough.
    if (!t || !t->isComponent) throw CommandError("unknown component " + Quote(name));
    return *t;
}

Component& RequireComponent(SceneObject& object, const TypeInfo& type) {
    Component* c = object.GetComponentByType(type);
    if (!c) throw CommandError(Quote(object.name()) + " has no " + type.name);
    return *c;
}

Component* FindComponentByPath(Runtime& rt, std::string_view path, const TypeInfo* required,
                               std::string& error) {
    // Without a suffix typeName stays empty and index stays 0, which makes a bare path mean the
    // first component of `required`.
    std::string_view objectPath = path, typeName;
    size_t colon = path.rfind(':');
    if (colon != std::string_view::npos && path.find('/', colon) == std::string_view::npos) {
        objectPath = path.substr(0, colon);
        typeName = path.substr(colon + 1);
    }
    size_t index = 0;
    // For "Lot/Car:Light[2]", typeName is "Light[2]" and digits starts as "2]". Cutting the
    // bracket leaves "2", so index becomes 2 and typeName "Light".
    if (size_t open = typeName.find('['); open != std::string_view::npos) {
        std::string_view digits = typeName.substr(open + 1);
        if (digits.empty() || digits.back() != ']') {
            error = "bad component index in " + Quote(path);
            return nullptr;
        }
        digits.remove_suffix(1);
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text must be consumed: "[1x]" stops early, while "[]", "[-1]" and a number too
        // large for size_t fail outright.
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
            error = "bad component index in " + Quote(path);
            return nullptr;
        }
        typeName = typeName.substr(0, open);
    }
    // A type written in the path replaces `required` for the search and the counting; `required`
    // is then checked against the component found.
    const TypeInfo* type = required;
    if (!typeName.empty()) {
        type = TypeRegistry::Global().Find(typeName);
        if (!type || !type->isComponent) {
            error = "unknown component " + Quote(typeName);
            return nullptr;
        }
    }
    if (!type) {
        error = Quote(path) + " names no component (write \"Path:Type\")";
        return nullptr;
    }
    // The plain search is used, not FindObject, which itself calls this function for paths with a
    // type suffix.
    SceneObject* o = FindObjectByName(rt, objectPath);
    if (!o) {
        error = "no object at " + Quote(objectPath);
        return nullptr;
    }
    Component* c = NthComponent(*o, *type, index);
    if (!c) {
        // The index is shown only when it is not 0, so a plain "Path:Type" gets a plain message.
        error = Quote(objectPath) + " has no " + type->name +
                (index ? " [" + std::to_string(index) + "]" : "");
        return nullptr;
    }
    // Needed when the path wrote its own type, which may be unrelated to `required` or only a base
    // of it.
    if (required && !required->IsA(*c)) {
        error = Quote(path) + " is not a " + required->name;
        return nullptr;
    }
    return c;
}

void ForEachObject(Runtime& rt, const std::function<void(SceneObject&)>& visit) {
    // Filters destroyed objects for both walks, so visitors need no test of their own.
    auto live = [&](SceneObject& o) {
        if (!o.isDestroyed()) visit(o);
    };
    if (rt.activeScene()) rt.activeScene()->ForEachObject(live);
    rt.persistentScene().ForEachObject(live);
}

bool IsSelfOrBelow(const SceneObject* object, const SceneObject& ancestor) {
    // Climbs the parent links from `object` itself, so an object counts as below itself. A null
    // `object` gives false.
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace parkade::automation
