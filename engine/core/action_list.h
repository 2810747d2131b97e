#pragma once
// What a button press, a toggle change or an event-trigger entry calls: the calls bound in the
// scene file (a target component, one of its reflected operations, fixed arguments), then the
// listeners that scripts added at run time.
#include <functional>
#include <vector>

#include "engine/core/field_value.h"
#include "engine/core/handle.h"
#include "engine/core/type_info.h"

namespace parkade {

struct BoundCall {
    Ref<Component> target;
    const MethodInfo* method = nullptr;  // resolved at load
    std::vector<FieldValue> args;        // fixed arguments
    bool dynamic = false;                // pass the event's own value instead of `args`
};

// Invokes a bound call; skipped when its target is gone.
void InvokeBound(const BoundCall& call, const FieldValue* dynamicArg);

template <class... Args>
class ActionList {
public:
    static_assert(sizeof...(Args) <= 1, "events carry at most one value");
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // Copies of both lists first: a call may add listeners, or reload the scene that owns
        // this list, which frees it before the listeners would be read.
        auto bound = bound_;
        auto listeners = listeners_;
        for (const BoundCall& b : bound) {
            if constexpr (sizeof...(Args) == 1) {
                FieldValue v = (FieldTraits<std::remove_cvref_t<Args>>::get(args), ...);
                InvokeBound(b, &v);
            } else {
                InvokeBound(b, nullptr);
            }
        }
        for (const auto& l : listeners) l(args...);
    }

    std::vector<BoundCall>& bound() { return bound_; }
    const std::vector<BoundCall>& bound() const { return bound_; }

private:
    std::vector<BoundCall> bound_;
    std::vector<Listener> listeners_;
};

template <class T>
struct IsActionList : std::false_type {};
template <class... A>
struct IsActionList<ActionList<A...>> : std::true_type {};

// Bindings in a scene file: [{"target": "#id:Type", "method": "Name", "args": [...]}, ...].
// The loader resolves target and method and hands a FieldStruct per call:
//   ("target", ComponentRefValue), ("method", string), ("args", FieldArray), ("dynamic", bool).
bool ResolveBoundCalls(const FieldValue& v, const FieldType* dynamicArgType,
                       std::vector<BoundCall>& out, std::string& error);
FieldValue BoundCallsToValue(const std::vector<BoundCall>& calls);

template <class... A>
struct FieldTraits<ActionList<A...>> {
    static FieldType type() {
        FieldType t{FieldKind::Action};
        if constexpr (sizeof...(A) == 1)
            t.actionArg =
                std::make_shared<const FieldType>(FieldTraits<std::remove_cvref_t<A>...>::type());
        return t;
    }
    static bool set(ActionList<A...>& m, const FieldValue& v, std::string& e) {
        FieldType t = type();
        return ResolveBoundCalls(v, t.actionArg.get(), m.bound(), e);
    }
    static FieldValue get(const ActionList<A...>& m) { return BoundCallsToValue(m.bound()); }
};

}  // namespace parkade
