/*
 * Describes C++ classes at run time so that their members can be set and read by name. FieldTraits
 * maps a member type to a FieldType and converts it to and from FieldValue. TypeBuilder wraps
 * those conversions in closures and stores them in a TypeInfo, which TypeInfoOf<T>() fills on
 * first use. The closures take a `void*` that must point at the very class described, so a
 * Component* first goes through fromComponent. A failed set returns false with an error text, to
 * which arrays and records add the index or field name on the way up.
 */
#pragma once
// Small reflection: each component (or plain record) class lists its scene-settable fields and
// its bindable operations once:
//
//   static void Reflect(TypeBuilder<GameEconomy>& t) {
//       t.field("EarningText", &GameEconomy::EarningText);
//       t.method("AddEarning", &GameEconomy::AddEarning);
//   }
//
// The same declaration serves scene loading, button bindings and the automation driver. Names are
// resolved when a scene loads; nothing here runs per frame.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/asset_name.h"
#include "engine/core/field_value.h"
#include "engine/math/quat.h"

namespace parkade {

class Component;
class SceneObject;
struct TypeInfo;

enum class FieldKind : uint8_t {
    Bool, Int, Float, String, Vec2, Vec3, Color, Rotation, Enum,
    Object, ComponentRef, Asset, Struct, Array, Action
};

struct EnumName {
    std::string_view name;
    int64_t value;
};

struct FieldType {
    FieldType() = default;
    // A constructor rather than aggregate init: `FieldType{kind}` must not trip
    // -Wmissing-field-initializers for the members it leaves at their defaults.
    explicit FieldType(FieldKind k) : kind(k) {}
    FieldKind kind = FieldKind::Int;
    const TypeInfo* refType = nullptr;           // ComponentRef: required type; Struct: its type
    AssetKind asset = AssetKind::Sprite;         // Asset
    std::vector<EnumName> enumNames;             // Enum (may be empty: numbers only)
    // Behind a pointer because a FieldType cannot hold itself by value; copies of the outer type
    // share one element description.
    std::shared_ptr<const FieldType> element;    // Array
    std::shared_ptr<const FieldType> actionArg;  // Action: type of its dynamic argument, if any
};

struct FieldInfo {
    std::string name;
    FieldType type;
    // `self` points at the owning class (component or record), already cast.
    std::function<bool(void* self, const FieldValue&, std::string& error)> set;
    std::function<FieldValue(const void* self)> get;
};

// `invoke` reports nothing back: with a wrong argument count or a value that does not convert, the
// method is simply not called.
struct MethodInfo {
    std::string name;
    std::vector<FieldType> params;
    std::function<void(void* self, std::span<const FieldValue> args)> invoke;
};

struct TypeInfo {
    std::string name;
    bool isComponent = false;
    // Bit mask from HookMask; stays 0 for records.
    uint32_t hooks = 0;
    // Left empty for abstract classes and those without a default constructor, so test it before
    // calling.
    std::function<std::unique_ptr<Component>()> create;  // components only
    // Null for records. It casts to the exact class before the type is erased, because the
    // Component part of an object need not sit at its start.
    void* (*fromComponent)(Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const Component& c) const;  // c is of this type or derives from it
    std::function<bool(const Component&)> isInstance;
};

// ---------------------------------------------------------------------------------------------
// Field traits: how a C++ member type maps to a field kind and back.

template <class T, class = void>
struct FieldTraits;  // undefined: a member type that cannot be reflected fails to compile

template <class T>
const TypeInfo& TypeInfoOf();

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Argument-dependent lookup finds EnumNames(E), so that function belongs in the enum's own
// namespace. An enum without one gets an empty list and can then be set by number only.
template <class E>
std::vector<EnumName> EnumNamesOf() {
    if constexpr (requires { E{}; EnumNames(E{}); }) {
        return EnumNames(E{});
    } else {
        return {};
    }
}

bool FieldNumber(const FieldValue& v, double& out, std::string& error);

// Generates the traits for types that FieldValue holds directly. Kind names both the FieldKind and
// the word in the error, and Alt is the alternative the value must hold exactly: a mismatch on a
// bool says "expected Bool" and leaves the member unchanged.
#define PARKADE_SIMPLE_FIELD(Type, Kind, Alt)                                              \
    template <>                                                                            \
    struct FieldTraits<Type> {                                                             \
        static FieldType type() { return FieldType{FieldKind::Kind}; }                     \
        static bool set(Type& m, const FieldValue& v, std::string& e) {                    \
            if (!v.is<Alt>()) { e = "expected " #Kind; return false; }                     \
            m = v.as<Alt>();                                                               \
            return true;                                                                   \
        }                                                                                  \
        static FieldValue get(const Type& m) { return FieldValue(Alt(m)); }                \
    };
PARKADE_SIMPLE_FIELD(bool, Bool, bool)
PARKADE_SIMPLE_FIELD(std::string, String, std::string)
PARKADE_SIMPLE_FIELD(Vec2, Vec2, Vec2)
PARKADE_SIMPLE_FIELD(Vec3, Vec3, Vec3)
PARKADE_SIMPLE_FIELD(Color, Color, Color)
#undef PARKADE_SIMPLE_FIELD

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static FieldType type() { return FieldType{FieldKind::Int}; }
    static bool set(T& m, const FieldValue& v, std::string& e) {
        if (!v.is<int64_t>()) { e = "expected Int"; return false; }
        // Converts modulo the width of T: 300 stored in an 8-bit unsigned member becomes 44.
        m = static_cast<T>(v.as<int64_t>());
        return true;
    }
    static FieldValue get(const T& m) { return FieldValue(static_cast<int64_t>(m)); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static FieldType type() { return FieldType{FieldKind::Float}; }
    static bool set(T& m, const FieldValue& v, std::string& e) {
        double d;
        if (!FieldNumber(v, d, e)) return false;
        m = static_cast<T>(d);
        return true;
    }
    static FieldValue get(const T& m) { return FieldValue(static_cast<double>(m)); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static FieldType type() {
        FieldType t{FieldKind::Enum};
        t.enumNames = EnumNamesOf<T>();
        return t;
    }
    // A number is taken as it is, without a lookup, while a string must equal a listed name. With
    // the entry {"Open", 2}, both 2 and "Open" store the value 2.
    static bool set(T& m, const FieldValue& v, std::string& e) {
        if (v.is<int64_t>()) { m = static_cast<T>(v.as<int64_t>()); return true; }
        if (v.is<std::string>())
            for (const auto& n : EnumNamesOf<T>())
                if (n.name == v.as<std::string>()) { m = static_cast<T>(n.value); return true; }
        e = "expected an enumeration value";
        return false;
    }
    static FieldValue get(const T& m) { return FieldValue(static_cast<int64_t>(m)); }
};

template <>
struct FieldTraits<Quat> {
    static FieldType type() { return FieldType{FieldKind::Rotation}; }
    static bool set(Quat& m, const FieldValue& v, std::string& e) {
        if (!v.is<Vec3>()) { e = "expected Euler angles [x, y, z]"; return false; }
        m = Quat::Euler(v.as<Vec3>());
        return true;
    }
    static FieldValue get(const Quat& m) { return FieldValue(m.EulerAngles()); }
};

template <AssetKind K>
struct FieldTraits<AssetName<K>> {
    static FieldType type() {
        FieldType t{FieldKind::Asset};
        t.asset = K;
        return t;
    }
    static bool set(AssetName<K>& m, const FieldValue& v, std::string& e) {
        // Null clears the name, and get turns an empty name into a default FieldValue instead of
        // an empty string.
        if (v.isNull()) { m.name.clear(); return true; }
        if (!v.is<std::string>()) { e = "expected an asset name"; return false; }
        m.name = v.as<std::string>();
        return true;
    }
    static FieldValue get(const AssetName<K>& m) {
        return m.name.empty() ? FieldValue() : FieldValue(m.name);
    }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
    static FieldType type() { return FieldType{FieldKind::Object}; }
    // Takes the id as given, without resolving it; the component version below also checks its
    // target.
    static bool set(Ref<SceneObject>& m, const FieldValue& v, std::string& e) {
        if (v.isNull()) { m = {}; return true; }
        if (!v.is<ObjectRefValue>()) { e = "expected an object reference"; return false; }
        m = Ref<SceneObject>::FromId(v.as<ObjectRefValue>().id);
        return true;
    }
    static FieldValue get(const Ref<SceneObject>& m) {
        return m ? FieldValue(ObjectRefValue{m.id()}) : FieldValue();
    }
};

bool ComponentRefMatches(HandleId id, const TypeInfo& type);

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldType type() {
        FieldType t{FieldKind::ComponentRef};
        t.refType = &TypeInfoOf<T>();
        return t;
    }
    // The check resolves the id at once, so the referenced component must already exist when this
    // runs. Its class may derive from T. After a failed check m keeps its old reference.
    static bool set(Ref<T>& m, const FieldValue& v, std::string& e) {
        if (v.isNull()) { m = {}; return true; }
        if (!v.is<ComponentRefValue>()) { e = "expected a component reference"; return false; }
        HandleId id = v.as<ComponentRefValue>().id;
        if (!ComponentRefMatches(id, TypeInfoOf<T>())) {
            e = "referenced component is not a " + TypeInfoOf<T>().name;
            return false;
        }
        m = Ref<T>::FromId(id);
        return true;
    }
    static FieldValue get(const Ref<T>& m) {
        return m ? FieldValue(ComponentRefValue{m.id()}) : FieldValue();
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t{FieldKind::Array};
        t.element = std::make_shared<const FieldType>(FieldTraits<T>::type());
        return t;
    }
    // Elements are collected in `out` and moved into m only when all have converted, so a bad
    // element leaves the old vector intact.
    static bool set(std::vector<T>& m, const FieldValue& v, std::string& e) {
        if (!v.is<FieldArray>()) { e = "expected an array"; return false; }
        std::vector<T> out;
        const auto& arr = v.as<FieldArray>();
        out.reserve(arr.size());
        for (size_t i = 0; i < arr.size(); ++i) {
            T item{};
            if (!FieldTraits<T>::set(item, arr[i], e)) {
                // Puts the zero-based position in front: a bad third element gives "[2]: expected
                // a number".
                e = "[" + std::to_string(i) + "]: " + e;
                return false;
            }
            out.push_back(std::move(item));
        }
        m = std::move(out);
        return true;
    }
    static FieldValue get(const std::vector<T>& m) {
        FieldArray arr;
        arr.reserve(m.size());
        for (const auto& x : m) arr.push_back(FieldTraits<T>::get(x));
        return FieldValue(std::move(arr));
    }
};

// Plain records with their own Reflect (a vehicle's stats record, for example).
template <class T>
concept ReflectedRecord = std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
                          requires { &T::Reflect; };

template <ReflectedRecord T>
struct FieldTraits<T> {
    static FieldType type() {
        FieldType t{FieldKind::Struct};
        // Keeps only the address, so a record may hold a vector of its own type: the nested call
        // returns while the description is still being filled.
        t.refType = &TypeInfoOf<T>();
        return t;
    }
    static bool set(T& m, const FieldValue& v, std::string& e);
    static FieldValue get(const T& m);
};

// ---------------------------------------------------------------------------------------------

template <class T>
struct MethodArg {
    using Decayed = std::remove_cvref_t<T>;
    static bool from(const FieldValue& v, Decayed& out) {
        std::string e;
        return FieldTraits<Decayed>::set(out, v, e);
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced separately from T because a pointer to an inherited member carries the base
    // class's type; the assertion accepts T itself or a base of it. M selects the traits used by
    // both closures.
    template <class M, class C>
    TypeBuilder& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::string(name);
        f.type = FieldTraits<M>::type();
        f.set = [member](void* self, const FieldValue& v, std::string& e) {
            return FieldTraits<M>::set(static_cast<T*>(self)->*member, v, e);
        };
        f.get = [member](const void* self) {
            return FieldTraits<M>::get(static_cast<const T*>(self)->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field reached through a getter/setter pair (for values whose change has an effect).
    template <class V>
    TypeBuilder& property(std::string_view name, V (T::*getter)() const, void (T::*setter)(V)) {
        using D = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = std::string(name);
        f.type = FieldTraits<D>::type();
        f.set = [setter](void* self, const FieldValue& v, std::string& e) {
            // Converted into a temporary first, so the setter runs only with a complete value and
            // not at all after an error.
            D tmp{};
            if (!FieldTraits<D>::set(tmp, v, e)) return false;
            (static_cast<T*>(self)->*setter)(tmp);
            return true;
        };
        f.get = [getter](const void* self) {
            return FieldTraits<D>::get((static_cast<const T*>(self)->*getter)());
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Matches non-const methods that return void. Parameter types are recorded in declaration
    // order without const and references, so `const std::string&` is described as a plain String.
    template <class C, class... P>
    TypeBuilder& method(std::string_view name, void (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = std::string(name);
        (m.params.push_back(FieldTraits<std::remove_cvref_t<P>>::type()), ...);
        m.invoke = [fn](void* self, std::span<const FieldValue> args) {
            Call(static_cast<T*>(self), fn, args, std::index_sequence_for<P...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class C, class... P, size_t... I>
    static void Call(T* self, void (C::*fn)(P...), std::span<const FieldValue> args,
                     std::index_sequence<I...>) {
        if (args.size() != sizeof...(P)) return;  // checked at load; never partial
        // Holds the converted arguments by value until the call returns, so that reference
        // parameters have an object to bind to.
        std::tuple<std::remove_cvref_t<P>...> vals{};
        // Converts from left to right and stops at the first failure. With no parameters the fold
        // is true and the method is called.
        bool ok = (MethodArg<P>::from(args[I], std::get<I>(vals)) && ...);
        if (!ok) return;
        (self->*fn)(std::get<I>(vals)...);
    }
    TypeInfo& info_;
};

namespace detail {
// Detects overrides without needing an object: the type of &T::Frame names the class that declares
// the function, so it stays `void (Component::*)()` until T or a class between the two redeclares
// it. Overriding Frame and FixedStep gives 2 | 8 = 10. Code that reads TypeInfo::hooks depends on
// these bit positions.
template <class T>
uint32_t HookMask() {
    uint32_t m = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!std::is_same_v<decltype(&T::FirstFrame), void (Component::*)()>) m |= 1u << 0;
        if (!std::is_same_v<decltype(&T::Frame), void (Component::*)()>) m |= 1u << 1;
        if (!std::is_same_v<decltype(&T::AfterFrame), void (Component::*)()>) m |= 1u << 2;
        if (!std::is_same_v<decltype(&T::FixedStep), void (Component::*)()>) m |= 1u << 3;
    }
    return m;
}
template <class T>
void BuildTypeInfo(TypeInfo& info) {
    info.name = std::string(T::kTypeName);
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        info.hooks = HookMask<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        // dynamic_cast also accepts classes derived from T, which the address comparison in IsA
        // cannot recognise.
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    // A class without a matching Reflect keeps empty lists. An inherited Reflect written for the
    // base's builder does not match TypeBuilder<T>, so a derived class has to list the inherited
    // members it wants exposed.
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> b(info);
        T::Reflect(b);
    }
}
}  // namespace detail

// Each reflected class declares `static constexpr std::string_view kTypeName = "Name";`.
// Filled on first use, on the main thread. A type may name itself while it is being filled (a
// Ref<T> field or parameter of T): the inner call gets the address, which is all it keeps.
template <class T>
const TypeInfo& TypeInfoOf() {
    // There is one object per T, so its address identifies the type; IsA and TypeRegistry::Add
    // compare by it.
    static TypeInfo info;
    static bool started = false;
    if (!started) {
        // Set before filling, or a class with a Ref to itself would enter this branch again
        // without end.
        started = true;
        detail::BuildTypeInfo<T>(info);
    }
    return info;
}

// Applies the given entries in order, straight to m: fields not mentioned keep their values, and
// of two entries with the same name the later one wins. A name that Reflect did not list is an
// error.
template <ReflectedRecord T>
bool FieldTraits<T>::set(T& m, const FieldValue& v, std::string& e) {
    if (!v.is<FieldStruct>()) { e = "expected an object of fields"; return false; }
    const TypeInfo& ti = TypeInfoOf<T>();
    for (const auto& [k, val] : v.as<FieldStruct>()) {
        const FieldInfo* f = ti.FindField(k);
        if (!f) { e = "unknown field '" + k + "' of " + ti.name; return false; }
        // Nested errors thus read as a path, such as "wheels: [1]: size: expected a number".
        if (!f->set(&m, val, e)) { e = k + ": " + e; return false; }
    }
    return true;
}

template <ReflectedRecord T>
FieldValue FieldTraits<T>::get(const T& m) {
    FieldStruct s;
    for (const FieldInfo& f : TypeInfoOf<T>().fields) s.emplace_back(f.name, f.get(&m));
    return FieldValue(std::move(s));
}

// Registry of component types by name, for scene files and the automation driver. Modules add
// their types explicitly (static registration objects would be dropped by static linking).
// Process-wide, like the TypeInfoOf<T>() descriptions it lists: they describe the program's
// code, the same for every game in the process, are added once (a second add is ignored) and
// never change afterwards, so two runtimes cannot see each other through them.
class TypeRegistry {
public:
    static TypeRegistry& Global();
    template <class T>
    void Add() { Add(TypeInfoOf<T>()); }
    // Keeps a pointer, so `info` must live as long as the registry is used, as the statics of
    // TypeInfoOf do.
    void Add(const TypeInfo& info);
    // Null for an unknown name; of two types with the same name, the one added first is returned.
    const TypeInfo* Find(std::string_view name) const;
    const std::vector<const TypeInfo*>& All() const { return types_; }

private:
    std::vector<const TypeInfo*> types_;
};

}  // namespace parkade
