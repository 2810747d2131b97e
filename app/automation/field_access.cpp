/*
 * Reads and writes one component field as JSON. Find resolves the name once, and the result can
 * then be used on any component of that type. A null field_ stands for the enabled flag, and a
 * reflected field that is itself named "enabled" takes precedence over it.
 */
#include "app/automation/field_access.h"

#include "app/automation/session.h"
#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace parkade::automation {

FieldAccess FieldAccess::Find(const TypeInfo& type, std::string_view name) {
    FieldAccess a;
    a.type_ = &type;
    a.field_ = type.FindField(name);
    if (!a.field_ && name != "enabled")
        throw CommandError(type.name + " has no field \"" + std::string(name) + "\"");
    return a;
}

Json FieldAccess::Read(const Component& c) const {
    if (!field_) return c.enabled();
    // The const_cast is there because fromComponent takes a mutable pointer; the result is held as
    // const and just read.
    const void* self = type_->fromComponent(const_cast<Component*>(&c));
    return ValueToJson(field_->get(self), &field_->type);
}

void FieldAccess::Write(Session& session, Component& c, const Json& value) const {
    if (!field_) {
        if (!value.is_boolean()) throw CommandError("\"enabled\" takes true or false");
        c.SetEnabled(value.get<bool>());
        return;
    }
    // Two stages can refuse a value: the conversion to the field's type, and then the field's own
    // setter, whose message is prefixed with the field name.
    FieldValue v = JsonToValue(session.rt(), value, field_->type, session.assets());
    std::string error;
    if (!field_->set(type_->fromComponent(&c), v, error))
        throw CommandError(field_->name + ": " + error);
}

}  // namespace parkade::automation
