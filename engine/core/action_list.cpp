/*
 * Turns the call bindings of a scene file into BoundCall records, runs them, and writes them back
 * out as field values. ResolveBoundCalls does the lookups and type checks once, storing a
 * component handle and a method pointer. InvokeBound then only has to check that the target still
 * exists, and relies on the arguments having been checked already. BoundCallsToValue produces the
 * same target, method, args and dynamic members that resolving reads.
 */
#include "engine/core/action_list.h"

#include "engine/core/component.h"

namespace parkade {

namespace {
bool KindAccepts(const FieldType& t, const FieldValue& v) {
    switch (t.kind) {
        case FieldKind::Bool: return v.is<bool>();
        case FieldKind::Int: return v.is<int64_t>();
        case FieldKind::Float: return v.is<int64_t>() || v.is<double>();
        case FieldKind::String: return v.is<std::string>();
        case FieldKind::Enum: return v.is<int64_t>() || v.is<std::string>();
        case FieldKind::Object: return v.isNull() || v.is<ObjectRefValue>();
        case FieldKind::ComponentRef:
            return v.isNull() || (v.is<ComponentRefValue>() && t.refType &&
                                  ComponentRefMatches(v.as<ComponentRefValue>().id, *t.refType));
        case FieldKind::Asset: return v.isNull() || v.is<std::string>();
        case FieldKind::Vec2: return v.is<Vec2>();
        case FieldKind::Vec3:
        case FieldKind::Rotation: return v.is<Vec3>();
        case FieldKind::Color: return v.is<Color>();
        default: return false;
    }
}
}  // namespace

void InvokeBound(const BoundCall& call, const FieldValue* dynamicArg) {
    Component* target = call.target.get();
    if (!target || !call.method) return;
    // The method is invoked through an untyped pointer, so the type's own fromComponent must
    // produce it from the Component base.
    void* self = target->type().fromComponent(target);
    // A dynamic call with no value supplied falls back to args, which ResolveBoundCalls leaves
    // empty for dynamic calls.
    if (call.dynamic && dynamicArg) {
        call.method->invoke(self, std::span<const FieldValue>(dynamicArg, 1));
    } else {
        call.method->invoke(self, call.args);
    }
}

// Null is a valid, empty list. Resolving stops at the first bad entry with an error naming its
// place, such as "[2].method: ...". In that case out still holds the entries before it, so callers
// must check the result.
bool ResolveBoundCalls(const FieldValue& v, const FieldType* dynamicArgType,
                       std::vector<BoundCall>& out, std::string& error) {
    out.clear();
    if (v.isNull()) return true;
    if (!v.is<FieldArray>()) {
        error = "expected an array of bound calls";
        return false;
    }
    const auto& arr = v.as<FieldArray>();
    for (size_t i = 0; i < arr.size(); ++i) {
        const FieldValue& e = arr[i];
        std::string at = "[" + std::to_string(i) + "]";
        const FieldValue* target = e.member("target");
        const FieldValue* method = e.member("method");
        const FieldValue* args = e.member("args");
        const FieldValue* dyn = e.member("dynamic");
        if (!target || !target->is<ComponentRefValue>()) {
            error = at + ".target: expected a component reference \"#id:Type\"";
            return false;
        }
        // The cast is unchecked and relies on a ComponentRefValue holding the id of a component.
        auto* comp = static_cast<Component*>(HandleTable::Resolve(target->as<ComponentRefValue>().id));
        if (!comp) {
            error = at + ".target: component not found";
            return false;
        }
        if (!method || !method->is<std::string>()) {
            error = at + ".method: expected the name of an operation";
            return false;
        }
        const MethodInfo* m = comp->type().FindMethod(method->as<std::string>());
        if (!m) {
            error = at + ".method: " + comp->type().name + " has no operation \"" +
                    method->as<std::string>() + "\"";
            return false;
        }
        BoundCall call;
        call.target = Ref<Component>(comp);
        call.method = m;
        // A missing or non-bool "dynamic" counts as false.
        call.dynamic = dyn && dyn->is<bool>() && dyn->as<bool>();
        if (call.dynamic) {
            // The event must carry a value and the operation must take exactly one parameter of
            // the same kind. This is stricter than for fixed arguments: an Int event cannot drive
            // a Float parameter.
            if (!dynamicArgType || m->params.size() != 1 || m->params[0].kind != dynamicArgType->kind) {
                error = at + ": \"" + m->name + "\" cannot take this event's value";
                return false;
            }
        } else {
            if (args && !args->is<FieldArray>()) {
                error = at + ".args: expected an array";
                return false;
            }
            // Missing args mean an empty list, which fits only operations without parameters.
            if (args) call.args = args->as<FieldArray>();
            if (call.args.size() != m->params.size()) {
                error = at + ".args: \"" + m->name + "\" takes " + std::to_string(m->params.size()) +
                        " argument(s), got " + std::to_string(call.args.size());
                return false;
            }
            for (size_t a = 0; a < call.args.size(); ++a)
                if (!KindAccepts(m->params[a], call.args[a])) {
                    error = at + ".args[" + std::to_string(a) + "]: wrong type for \"" + m->name + "\"";
                    return false;
                }
        }
        out.push_back(std::move(call));
    }
    return true;
}

FieldValue BoundCallsToValue(const std::vector<BoundCall>& calls) {
    FieldArray arr;
    for (const auto& c : calls) {
        FieldStruct s;
        // A target that is gone is written as null, and "dynamic" is written only when true.
        s.emplace_back("target", c.target ? FieldValue(ComponentRefValue{c.target.id()}) : FieldValue());
        s.emplace_back("method", c.method ? FieldValue(c.method->name) : FieldValue());
        s.emplace_back("args", FieldValue(FieldArray(c.args)));
        if (c.dynamic) s.emplace_back("dynamic", FieldValue(true));
        arr.push_back(FieldValue(std::move(s)));
    }
    return FieldValue(std::move(arr));
}

}  // namespace parkade
