/*
 * Writes live scenes, objects and single field values as JSON text. DumpScene and DumpObject go
 * through ObjectJson, which walks the hierarchy depth first and reads component fields through
 * their type information; ValueJson turns each value into JSON and calls itself for arrays and
 * records. References are printed as paths built by ObjectPath and ComponentPath. The ordered JSON
 * type keeps keys in the order they are added, so the order of assignments here is the order in
 * the text.
 */
#include "engine/scene_files/scene_dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace parkade {

using Json = nlohmann::ordered_json;

namespace {

// Floats keep float precision in the text ("0.1", not "0.10000000149011612"), and -0 reads 0.
double Tidy(double v) {
    // Negative zero compares equal to zero, so this returns plain 0 for both. Other values are
    // rounded to seven significant digits: 1234567.75 reads 1234568, so a dump is not an exact
    // copy.
    if (v == 0) return 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return std::strtod(buf, nullptr);
}

Json Vec(Vec3 v) { return Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }

// Wrapped in an object so that a reference can be told from a string field holding the same text.
Json RefJson(const std::string& path) { return Json{{"ref", path}}; }

// `type` (when known) lets enumerations print by name and records by field.
Json ValueJson(const FieldValue& v, const FieldType* type) {
    struct Visitor {
        const FieldType* type;
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(int64_t i) const {
            // The first name with this value is used. A value without a name falls through and is
            // printed as a number.
            if (type && type->kind == FieldKind::Enum)
                for (const EnumName& n : type->enumNames)
                    if (n.value == i) return std::string(n.name);
            return i;
        }
        Json operator()(double d) const { return Tidy(d); }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(Vec2 p) const { return Json::array({Tidy(p.x), Tidy(p.y)}); }
        Json operator()(Vec3 p) const { return Vec(p); }
        Json operator()(Color c) const {
            return Json::array({Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)});
        }
        Json operator()(ObjectRefValue r) const {
            auto* o = static_cast<SceneObject*>(HandleTable::Resolve(r.id));
            // A handle that no longer resolves prints as null, the same as a reference that was
            // never set.
            return o ? RefJson(ObjectPath(*o)) : Json(nullptr);
        }
        Json operator()(ComponentRefValue r) const {
            auto* c = static_cast<Component*>(HandleTable::Resolve(r.id));
            return c ? RefJson(ComponentPath(*c)) : Json(nullptr);
        }
        Json operator()(const FieldArray& a) const {
            // Without a known element type the items are still printed, but enumerations inside
            // them show as numbers.
            const FieldType* element = type && type->element ? type->element.get() : nullptr;
            Json out = Json::array();
            for (const FieldValue& x : a) out.push_back(ValueJson(x, element));
            return out;
        }
        Json operator()(const FieldStruct& s) const {
            // refType is used only for the Struct kind, because reference fields use it for the
            // component type they need. Keys the record does not know are printed without type
            // information.
            const TypeInfo* record = type && type->kind == FieldKind::Struct ? type->refType : nullptr;
            Json out = Json::object();
            for (const auto& [k, x] : s) {
                const FieldInfo* f = record ? record->FindField(k) : nullptr;
                out[k] = ValueJson(x, f ? &f->type : nullptr);
            }
            return out;
        }
    };
    return std::visit(Visitor{type}, v.v);
}

Json ObjectJson(const SceneObject& o) {
    Json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    j["position"] = Vec(o.localPosition());
    j["rotation"] = Vec(o.localEulerAngles());
    j["scale"] = Vec(o.localScale());
    Json comps = Json::array();
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const Component& c = *o.component(i);
        Json cj;
        cj["type"] = std::string(c.TypeName());
        cj["enabled"] = c.enabled();
        Json fields = Json::object();
        // Field getters take the untyped address that fromComponent returns, which need not equal
        // the Component address. The const_cast only satisfies its signature; the fields are just
        // read.
        const void* self = c.type().fromComponent(const_cast<Component*>(&c));
        for (const FieldInfo& f : c.type().fields) fields[f.name] = ValueJson(f.get(self), &f.type);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    // Recurses once per level of the hierarchy, so children appear nested inside their parent.
    for (size_t i = 0; i < o.childCount(); ++i) children.push_back(ObjectJson(*o.child(i)));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

// Walks up from the object and puts each parent's name in front: "Hinge", "Frame/Hinge",
// "Door/Frame/Hinge". Siblings with the same name get the same path, so it is not a unique key.
std::string ObjectPath(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::string ComponentPath(const Component& component) {
    const SceneObject& o = component.object();
    std::string path = ObjectPath(o) + ":" + std::string(component.TypeName());
    int same = 0;
    // Counts the components of exactly the same type that come before this one. The first gets no
    // suffix and the third reads "Door:Light[2]"; a derived type is counted separately.
    for (size_t i = 0; i < o.componentCount() && o.component(i) != &component; ++i)
        if (&o.component(i)->type() == &component.type()) ++same;
    if (same > 0) path += "[" + std::to_string(same) + "]";
    return path;
}

// A negative indent puts everything on one line, as nlohmann's dump() does.
std::string DumpObject(const SceneObject& object, int indent) {
    return ObjectJson(object).dump(indent);
}

std::string DumpValue(const FieldValue& value, const FieldType* type) {
    // Values come from running scripts too, which may hold any bytes: bad UTF-8 is replaced.
    return ValueJson(value, type).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpScene(const Scene& scene, int indent) {
    Json j;
    j["scene"] = scene.name();
    Json roots = Json::array();
    for (size_t i = 0; i < scene.rootCount(); ++i) roots.push_back(ObjectJson(*scene.root(i)));
    j["objects"] = std::move(roots);
    return j.dump(indent);
}

}  // namespace parkade
