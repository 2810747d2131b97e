// Looking at objects: find, object.
#include "app/automation/commands.h"
#include "app/automation/object_paths.h"
#include "app/automation/session.h"
#include "engine/core/runtime.h"
#include "engine/scene_files/scene_dump.h"
#include "engine/ui/text.h"

namespace parkade::automation {
namespace {

// A vector goes through the same conversion as a field value, so position, rotation and scale read
// in the notation that field values have. No field type is at hand, hence the null.
Json Vector(Vec3 v) { return ValueToJson(FieldValue(v), nullptr); }

// The object's label: its own Text, else that of its first child with one (a button's caption).
const Text* LabelOf(const SceneObject& o) {
    if (const Text* t = o.GetComponent<Text>()) return t;
    // Only direct children are searched, so a Text two levels down is not taken for the label.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const Text* t = o.child(i)->GetComponent<Text>()) return t;
    return nullptr;
}

}  // namespace

void CmdFind(Session& s, const Json& cmd, Json& reply) {
    // Each Has counts as 0 or 1: a command with both "name" and "tag" adds up to 2 and is refused,
    // as is one with none.
    const int given = Has(cmd, "component") + Has(cmd, "name") + Has(cmd, "tag");
    if (given != 1) throw CommandError("find takes one of \"component\", \"name\" or \"tag\"");
    std::function<bool(const SceneObject&)> match;
    // Declared outside the branches because the lambdas hold it by reference and run later, during
    // the walk.
    std::string wanted;
    if (Has(cmd, "component")) {
        // An unknown type throws here, before the walk, so a misspelt name is an error and not an
        // empty result.
        const TypeInfo& type = RequireComponentType(StringArg(cmd, "component"));
        match = [&type](const SceneObject& o) { return o.GetComponentByType(type) != nullptr; };
    } else if (Has(cmd, "name")) {
        wanted = StringArg(cmd, "name");
        match = [&wanted](const SceneObject& o) { return o.name() == wanted; };
    } else {
        wanted = StringArg(cmd, "tag");
        match = [&wanted](const SceneObject& o) { return o.tag() == wanted; };
    }
    Json paths = Json::array();
    ForEachObject(s.rt(), [&](SceneObject& o) {
        if (match(o)) paths.push_back(ObjectPath(o));
    });
    // No match leaves an empty array, which is a normal reply.
    reply["paths"] = std::move(paths);
}

void CmdObject(Session& s, const Json& cmd, Json& reply) {
    const SceneObject& o = RequireObject(s.rt(), StringArg(cmd, "path"));
    reply["name"] = o.name();
    reply["activeSelf"] = o.activeSelf();
    reply["activeInHierarchy"] = o.activeInHierarchy();
    reply["tag"] = o.tag();
    reply["position"] = Vector(o.position());
    reply["rotation"] = Vector(o.eulerAngles());
    reply["localScale"] = Vector(o.localScale());
    Json components = Json::array();
    // Destroyed components can still be in the object's list, so they are filtered here; the
    // children below get the same test.
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (!o.component(i)->isDestroyed())
            components.push_back(std::string(o.component(i)->TypeName()));
    reply["components"] = std::move(components);
    Json children = Json::array();
    for (size_t i = 0; i < o.childCount(); ++i)
        if (!o.child(i)->isDestroyed()) children.push_back(o.child(i)->name());
    reply["children"] = std::move(children);
    // "text" is left out when there is no label, which differs from a label whose text is empty.
    if (const Text* label = LabelOf(o)) reply["text"] = label->text();
}

}  // namespace parkade::automation
