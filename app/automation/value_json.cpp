/*
 * Converts field values to the JSON that commands use and back, and compares JSON values. Outward,
 * a value passes through the scene dump's text and has its references unwrapped. Inward,
 * JsonToValue chooses by the field's kind, calls itself for structs and arrays, and resolves
 * references through the path lookups. Bad input throws CommandError, and each level of nesting
 * adds its field name or index to the message on the way out. No state is kept between calls.
 */
#include "app/automation/value_json.h"

#include <cfloat>
#include <cmath>

#include "app/automation/object_paths.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/scene_files/asset_catalog.h"
#include "engine/scene_files/scene_dump.h"

namespace parkade::automation {
namespace {

// The dump writes a reference as {"ref": path}; commands speak bare paths.
void UnwrapRefs(Json& j) {
    // Only an object whose single key is "ref" with a string value counts as a reference, so a
    // struct with further fields keeps its shape.
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        // The string lives inside j, so it is moved out before j is overwritten; assigning it
        // directly would read from the value being replaced.
        Json path = std::move(j["ref"]);
        j = std::move(path);
        return;
    }
    if (j.is_structured())
        for (Json& x : j) UnwrapRefs(x);
}

// Never returning lets callers use the value straight after their check, and lets EnumOf end in
// this call without a return.
[[noreturn]] void Expected(const std::string& what, const Json& got) {
    throw CommandError("expected " + what + ", got " + Brief(got));
}

float FloatOf(const Json& j) {
    if (!j.is_number()) Expected("a number", j);
    double d = j.get<double>();
    // The range is tested while the value is still a double, because narrowing one beyond float
    // range is undefined. 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Expected("a number in float range", j);
    return static_cast<float>(d);
}

// [x, y] or [x, y, z] (n = 2 or 3).
void Floats(const Json& j, size_t n, float* out, const char* what) {
    // The length must match exactly; a third number is not dropped for a two-part vector.
    if (!j.is_array() || j.size() != n) Expected(what, j);
    for (size_t i = 0; i < n; ++i) out[i] = FloatOf(j[i]);
}

bool HexByte(std::string_view s, float& out) {
    int v = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9') ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        // Each digit shifts the earlier ones up by 16: "80" gives 8 * 16 + 0 = 128, which becomes
        // 128 / 255, about 0.502.
        v = v * 16 + d;
    }
    out = static_cast<float>(v) / 255.0f;
    return true;
}

Color ColorOf(const Json& j) {
    const char* what = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    Color c;
    if (j.is_string()) {
        std::string_view s = j.get_ref<const std::string&>();
        // Seven characters are "#" and three pairs, nine add the alpha pair. Checking the length
        // first keeps s[0] and the substr calls below in range.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Expected(what, j);
        // With seven characters the alpha pair is not read and c.a keeps the value Color starts
        // with.
        bool ok = HexByte(s.substr(1, 2), c.r) && HexByte(s.substr(3, 2), c.g) &&
                  HexByte(s.substr(5, 2), c.b) && (s.size() == 7 || HexByte(s.substr(7, 2), c.a));
        if (!ok) Expected(what, j);
        return c;
    }
    // Array parts are checked only for float range, so numbers above 1 are accepted.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Expected(what, j);
    c.r = FloatOf(j[0]);
    c.g = FloatOf(j[1]);
    c.b = FloatOf(j[2]);
    if (j.size() == 4) c.a = FloatOf(j[3]);
    return c;
}

int64_t EnumOf(const Json& j, const FieldType& type) {
    if (j.is_string()) {
        // Names must match exactly, case included.
        for (const EnumName& n : type.enumNames)
            if (n.name == j.get_ref<const std::string&>()) return n.value;
        Expected("one of the enumeration's names", j);
    }
    int64_t v = 0;
    if (!AsWholeNumber(j, v)) Expected("an enumeration name or number", j);
    // A type that lists no names has nothing to check against, so any whole number passes.
    // Otherwise the number must be one of the listed values.
    if (type.enumNames.empty()) return v;
    for (const EnumName& n : type.enumNames)
        if (n.value == v) return v;
    Expected("one of the enumeration's values", j);
}

// Runs `convert`, putting `where` before the message of an error it throws.
template <class F>
FieldValue At(const std::string& where, F&& convert) {
    try {
        return convert();
    } catch (const CommandError& e) {
        // The innermost place is added first. A bad number at index 2 of a field "size" becomes
        // "[2]: expected a number..." and then "size: [2]: expected a number...".
        throw CommandError(where + ": " + e.what());
    }
}

}  // namespace

// `type` may be null when the caller has a value but no field description.
Json ValueToJson(const FieldValue& value, const FieldType* type) {
    // Written as the scene dump writes values, with its {"ref": path} turned into the bare path.
    Json j = Json::parse(DumpValue(value, type));
    UnwrapRefs(j);
    return j;
}

FieldValue JsonToValue(Runtime& rt, const Json& j, const FieldType& type,
                       const AssetCheck& assets) {
    // Each case returns or throws, so the throw after the switch is reached only by a kind that
    // has no case.
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) Expected("true or false", j);
            return j.get<bool>();
        case FieldKind::Int: {
            int64_t v = 0;
            // Integer fields are 32-bit at most; a wider value would wrap silently.
            if (!AsWholeNumber(j, v) || v < INT32_MIN || v > INT32_MAX)
                Expected("a whole number in 32-bit range", j);
            return v;
        }
        // Passing through float first rounds the number to what a float can hold, though
        // FieldValue carries a double.
        case FieldKind::Float: return static_cast<double>(FloatOf(j));
        case FieldKind::String:
            if (!j.is_string()) Expected("a string", j);
            return j.get<std::string>();
        case FieldKind::Vec2: {
            float f[2];
            Floats(j, 2, f, "[x, y]");
            return Vec2{f[0], f[1]};
        }
        case FieldKind::Vec3:
        // Rotations stay as Euler angles in a Vec3; no quaternion is built here.
        case FieldKind::Rotation: {
            float f[3];
            Floats(j, 3, f, type.kind == FieldKind::Vec3 ? "[x, y, z]" : "Euler angles [x, y, z]");
            return Vec3{f[0], f[1], f[2]};
        }
        case FieldKind::Color: return ColorOf(j);
        case FieldKind::Enum: return EnumOf(j, type);
        case FieldKind::Object: {
            // Null gives an empty FieldValue, the form for no reference; component and asset
            // fields do the same.
            if (j.is_null()) return FieldValue();
            if (!j.is_string()) Expected("an object path or null", j);
            // A "Path:Type" string is accepted too and gives the object that holds the component.
            SceneObject& o = RequireObject(rt, j.get_ref<const std::string&>());
            return ObjectRefValue{o.handle()};
        }
        case FieldKind::ComponentRef: {
            if (j.is_null()) return FieldValue();
            if (!j.is_string()) Expected("a component path \"Path:Type\" or null", j);
            std::string error;
            // A bare object path picks the object's first component of the field's type, and a
            // component of another type is refused.
            Component* c = FindComponentByPath(rt, j.get_ref<const std::string&>(), type.refType,
                                               error);
            if (!c) throw CommandError(error);
            return ComponentRefValue{c->handle()};
        }
        case FieldKind::Asset: {
            if (j.is_null()) return FieldValue();
            if (!j.is_string()) Expected("a " + std::string(AssetKindName(type.asset)) + " name", j);
            const std::string& name = j.get_ref<const std::string&>();
            // `assets` may be an empty function, and then the name is taken unchecked.
            if (assets && !assets(type.asset, name))
                throw CommandError("no " + std::string(AssetKindName(type.asset)) + " named \"" +
                                   name + "\"");
            return name;
        }
        case FieldKind::Struct: {
            const TypeInfo* record = type.refType;
            if (!j.is_object() || !record) Expected("an object of fields", j);
            FieldStruct out;
            // Only the fields present in the JSON reach `out`; those left out are neither filled
            // in nor reported.
            for (const auto& [k, x] : j.items()) {
                const FieldInfo* f = record->FindField(k);
                if (!f) throw CommandError("unknown field \"" + k + "\" of " + record->name);
                out.emplace_back(k, At(k, [&] { return JsonToValue(rt, x, f->type, assets); }));
            }
            return out;
        }
        case FieldKind::Array: {
            // An array type without an element type cannot be converted, so it is refused like a
            // value that is no array.
            if (!j.is_array() || !type.element) Expected("an array", j);
            FieldArray out;
            out.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                out.push_back(At("[" + std::to_string(i) + "]",
                                 [&] { return JsonToValue(rt, j[i], *type.element, assets); }));
            return out;
        }
        case FieldKind::Action:
            throw CommandError("event bindings cannot be changed by the driver");
    }
    throw CommandError("a field of an unknown kind");
}

bool JsonMatches(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number()) {
        double a = actual.get<double>(), e = expected.get<double>();
        // The tolerance is absolute up to size 1 and relative above it. 1000 and 1000.0005 match,
        // since the limit is 0.001, but 0 and 0.000002 do not, since it is 0.000001.
        double scale = std::max({1.0, std::fabs(a), std::fabs(e)});
        return std::fabs(a - e) <= 1e-6 * scale;
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!JsonMatches(actual[i], expected[i])) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // With equal sizes, finding each key of `actual` in `expected` proves the key sets are the
        // same. Keys are looked up by name, so their order does not matter.
        if (actual.size() != expected.size()) return false;
        for (const auto& [k, v] : actual.items()) {
            auto it = expected.find(k);
            if (it == expected.end() || !JsonMatches(v, *it)) return false;
        }
        return true;
    }
    // Strings, booleans, nulls and values of different kinds need plain equality: the number 1
    // does not match the string "1".
    return actual == expected;
}

}  // namespace parkade::automation
