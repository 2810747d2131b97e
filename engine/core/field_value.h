#pragma once
// A type-erased value of a reflected field or of a bound call's argument. Scene files, bindings
// and the automation driver all speak this; components never see it at run time.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace parkade {

struct ObjectRefValue {
    HandleId id;
    bool operator==(const ObjectRefValue&) const = default;
};
struct ComponentRefValue {
    HandleId id;
    bool operator==(const ComponentRefValue&) const = default;
};

struct FieldValue;
using FieldArray = std::vector<FieldValue>;
using FieldStruct = std::vector<std::pair<std::string, FieldValue>>;

struct FieldValue {
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, Vec3,
                                 Color, ObjectRefValue, ComponentRefValue, FieldArray, FieldStruct>;
    Storage v;

    FieldValue() = default;
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, FieldValue>)
    FieldValue(T&& x) : v(std::forward<T>(x)) {}  // NOLINT: implicit on purpose

    template <class T>
    bool is() const { return std::holds_alternative<T>(v); }
    template <class T>
    const T& as() const { return std::get<T>(v); }
    bool isNull() const { return is<std::monostate>(); }
    // Numbers convert between int and float; anything else must match exactly.
    bool asNumber(double& out) const {
        if (auto* i = std::get_if<int64_t>(&v)) { out = static_cast<double>(*i); return true; }
        if (auto* d = std::get_if<double>(&v)) { out = *d; return true; }
        return false;
    }
    const FieldValue* member(std::string_view name) const {
        if (auto* s = std::get_if<FieldStruct>(&v))
            for (const auto& [k, val] : *s)
                if (k == name) return &val;
        return nullptr;
    }
    bool operator==(const FieldValue&) const = default;
};

}  // namespace parkade
