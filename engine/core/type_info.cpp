/*
 * Answers run-time questions about reflected types: it looks up fields, methods and registered
 * types by name with linear scans in which the first match wins, and checks whether a handle leads
 * to a component of a required type.
 */
#include "engine/core/type_info.h"

#include "engine/core/component.h"

namespace parkade {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const Component& c) const {
    if (&c.type() == this) return true;
    return isInstance && isInstance(c);
}

bool FieldNumber(const FieldValue& v, double& out, std::string& error) {
    if (v.asNumber(out)) return true;
    error = "expected a number";
    return false;
}

// An id that resolves to null counts as a mismatch. The cast is unchecked, so the id must belong
// to a component.
bool ComponentRefMatches(HandleId id, const TypeInfo& type) {
    auto* c = static_cast<Component*>(HandleTable::Resolve(id));
    return c && type.IsA(*c);
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::Add(const TypeInfo& info) {
    for (const TypeInfo* t : types_)
        if (t == &info) return;
    types_.push_back(&info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const TypeInfo* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

}  // namespace parkade
