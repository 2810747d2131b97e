// Fields and operations: get, set, call.
#include "app/automation/commands.h"
#include "app/automation/field_access.h"
#include "app/automation/object_paths.h"
#include "app/automation/session.h"
#include "engine/core/runtime.h"

namespace parkade::automation {
namespace {

struct Target {
    const TypeInfo* type;
    Component* component;
};

// "component" may be left out when the path names one ("Path:Type").
Target TargetOf(Session& s, const Json& cmd) {
    const std::string component = Has(cmd, "component") ? StringArg(cmd, "component") : "";
    Component* c = FindComponentForCommand(s.rt(), StringArg(cmd, "path"), component);
    const TypeInfo* type = component.empty() ? &c->type() : &RequireComponentType(component);
    return {type, c};
}

}  // namespace

void CmdGet(Session& s, const Json& cmd, Json& reply) {
    Target t = TargetOf(s, cmd);
    reply["value"] = FieldAccess::Find(*t.type, StringArg(cmd, "field")).Read(*t.component);
}

void CmdSet(Session& s, const Json& cmd, Json& reply) {
    Target t = TargetOf(s, cmd);
    const FieldAccess field = FieldAccess::Find(*t.type, StringArg(cmd, "field"));
    field.Write(s, *t.component, Arg(cmd, "value"));
    // What the field holds now (a setter may have clamped it).
    reply["value"] = field.Read(*t.component);
}

void CmdCall(Session& s, const Json& cmd, Json& reply) {
    Target t = TargetOf(s, cmd);
    const std::string name = StringArg(cmd, "method");
    const MethodInfo* method = t.type->FindMethod(name);
    if (!method)
        throw CommandError(t.type->name + " has no operation \"" + name + "\"");
    static const Json kNoArgs = Json::array();
    const Json& args = Has(cmd, "args") ? Arg(cmd, "args") : kNoArgs;
    if (!args.is_array()) throw CommandError("\"args\" must be an array");
    if (args.size() != method->params.size())
        throw CommandError(t.type->name + "." + name + " takes " +
                           std::to_string(method->params.size()) + " argument(s), not " +
                           std::to_string(args.size()));
    std::vector<FieldValue> values;
    values.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        try {
            values.push_back(JsonToValue(s.rt(), args[i], method->params[i], s.assets()));
        } catch (const CommandError& e) {
            throw CommandError("args[" + std::to_string(i) + "]: " + e.what());
        }
    }
    // Inside a frame, as a button's bound call runs: a scene load it asks for happens at the
    // end of that frame, not under the running call.
    Ref<Component> target(t.component);
    const TypeInfo* type = t.type;
    s.FrameWith([target, type, method, values = std::move(values)] {
        if (Component* c = target.get()) method->invoke(type->fromComponent(c), values);
    });
    s.Stamp(reply);
}

}  // namespace parkade::automation
