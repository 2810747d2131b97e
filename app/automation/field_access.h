#pragma once
// A component field as the commands reach it: one of the class's reflected fields, or
// "enabled" (which every component has) when the class declares no field of that name.
#include <string>
#include <string_view>

#include "app/automation/json_args.h"

namespace parkade {
class Component;
struct FieldInfo;
struct TypeInfo;
}  // namespace parkade

namespace parkade::automation {

class Session;

class FieldAccess {
public:
    // Throws CommandError when `type` has no such field.
    static FieldAccess Find(const TypeInfo& type, std::string_view name);

    Json Read(const Component& c) const;
    // Converts and sets; throws CommandError saying why a value does not fit.
    void Write(Session& session, Component& c, const Json& value) const;

private:
    // The field's own class: its accessors expect a pointer cast to that class.
    const TypeInfo* type_ = nullptr;
    const FieldInfo* field_ = nullptr;  // null: the enabled flag
};

}  // namespace parkade::automation
