/*
 * Turns the raw JSON fields of an expanded scene template into typed values, stopping with
 * SceneFileError at the first problem. ResolveTypes goes first over all nodes, because checking
 * one node follows references to components of others and reads their types. Convert picks a rule
 * by field kind and is called again by the struct, array and bound-call converters for nested
 * values. References go through ResolveRef to a node and component index, and Placeholder then
 * records that pair in the template. path_ and where_ hold the current position throughout, which
 * is how Fail can name it.
 */
#include "engine/scene_files/scene_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/scene_files/asset_catalog.h"
#include "engine/scene_files/scene_expand.h"
#include "engine/scene_files/scene_file_error.h"

namespace parkade::scenefile {

using nlohmann::json;

namespace {

// Appends to a "where" text for the length of a scope.
class Descend {
public:
    // The old length is saved before the append, so the destructor can cut the text back:
    // "Door.points" becomes "Door.points[2]" and then "Door.points" again. Scopes must nest, and
    // the string must not be reassigned while one is open.
    Descend(std::string& s, const std::string& part) : s_(s), size_(s.size()) { s_ += part; }
    ~Descend() { s_.resize(size_); }
    Descend(const Descend&) = delete;
    Descend& operator=(const Descend&) = delete;

private:
    std::string& s_;
    size_t size_;
};

std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

// A number that stays finite once stored as a float (1e39 would become infinity).
bool FloatNumber(const json& x) {
    return x.is_number() && std::fabs(x.get<double>()) <= std::numeric_limits<float>::max();
}

// True for an array of exactly `n` numbers, each within the float range, so callers can read the
// elements as float without further checks.
bool Numbers(const json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    return std::all_of(j.begin(), j.end(), FloatNumber);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa", each channel 0..255 mapped to 0..1.
bool ParseHexColor(const std::string& s, Color& out) {
    // The length decides whether alpha is given. "#ff8000" has 7 characters, so the loop runs for
    // i = 0, 1, 2 and alpha keeps its 1; the green pair "80" gives 8 * 16 + 0 = 128, and 128 / 255
    // is about 0.502. With 9 characters a fourth round fills alpha.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Kinds a bound call can carry as a fixed argument (what ResolveBoundCalls accepts).
bool Bindable(FieldKind k) {
    switch (k) {
        case FieldKind::Struct:
        case FieldKind::Array:
        case FieldKind::Action: return false;
        default: return true;
    }
}

}  // namespace

Checker::Checker(SceneTemplate& t, const TypeRegistry& types, const AssetCatalog* catalog)
    : t_(t), types_(types), catalog_(catalog) {}

// Defined here because the header only forward-declares Component, and destroying the unique_ptrs
// in prototypes_ needs the complete type.
Checker::~Checker() = default;

// Reads path_ and where_ as they stand, so both must be up to date before anything that can fail.
// The text is built before the throw unwinds the Descend scopes, so it still holds the full nested
// position.
void Checker::Fail(const Source& src, const std::string& message) const {
    throw SceneFileError(ErrorText(src.file, path_, where_, message));
}

// Fills in `type` for each component of each node. Later steps use that pointer without testing
// it, so a component that cannot be resolved or created has to stop the load here.
void Checker::ResolveTypes() {
    for (size_t n = 0; n < t_.nodes.size(); ++n) {
        for (NodeComponent& c : t_.nodes[n].components) {
            path_ = NodePath(t_, static_cast<int>(n));
            where_ = c.typeName;
            const TypeInfo* type = types_.Find(c.typeName);
            // This type gets its own message, and its position reads "rect" instead of the type
            // name.
            if (!type && c.typeName == "RectTransform") {
                where_ = "rect";
                Fail(*c.source, "the interface layout type RectTransform is not registered");
            }
            if (!type) Fail(*c.source, "unknown component type " + Quoted(c.typeName));
            if (!type->isComponent) Fail(*c.source, c.typeName + " is not a component type");
            if (!type->create)
                Fail(*c.source, c.typeName + " cannot be made from a scene file (abstract, or no "
                                             "default constructor)");
            c.type = type;
        }
    }
}

// Needs the component types from ResolveTypes. First every field name is looked up, then the
// fields are sorted and converted, so an unknown name is reported before any bad value in the same
// component.
void Checker::CheckNode(int node) {
    path_ = NodePath(t_, node);
    for (NodeComponent& c : t_.nodes[node].components) {
        std::vector<std::pair<const FieldInfo*, RawField>> order;
        order.reserve(c.fields.size());
        for (const RawField& f : c.fields) {
            where_ = c.typeName + "." + f.name;
            const FieldInfo* info = c.type->FindField(f.name);
            if (!info) Fail(*f.source, "unknown field " + Quoted(f.name) + " of " + c.typeName);
            order.emplace_back(info, f);
        }
        // Fields are set in the order the class declares them (one array, so pointer order),
        // whatever order the file uses.
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // `order` holds copies of the raw fields, so the list can be emptied and refilled in
        // sorted order. Afterwards fields[i] and values[i] describe the same field.
        c.fields.clear();
        c.values.clear();
        c.values.reserve(order.size());
        for (auto& [info, f] : order) {
            // Set again because the loop above left it at the last field in file order. Convert
            // and the Descend scopes extend this text.
            where_ = c.typeName + "." + f.name;
            c.values.emplace_back(info, Convert(*f.value, info->type, *f.source));
            c.fields.push_back(std::move(f));
        }
    }
}

// Gives the value in the form the field kind is stored in, or throws; there is no silent default
// for a wrong JSON type. `src` is the source the value came from, used for error messages and for
// looking up ids.
FieldValue Checker::Convert(const json& j, const FieldType& type, const Source& src) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) Fail(src, "expected true or false");
            return j.get<bool>();
        case FieldKind::Int:
            // Every whole-number field is 32 bits wide at most.
            if (!j.is_number_integer()) Fail(src, "expected a whole number");
            // Unsigned numbers are compared as uint64_t, since reading 18446744073709551615 as
            // int64_t would give -1 and pass the range test. Negative numbers take the second
            // branch. 2147483647 passes and 2147483648 does not.
            if ((j.is_number_unsigned() &&
                 j.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}) ||
                (!j.is_number_unsigned() && !std::in_range<int32_t>(j.get<int64_t>())))
                Fail(src, "expected a whole number from -2147483648 to 2147483647");
            return j.get<int64_t>();
        case FieldKind::Float:
            if (!j.is_number()) Fail(src, "expected a number");
            if (!FloatNumber(j)) Fail(src, "expected a number within the float range");
            return j.get<double>();
        case FieldKind::String:
            if (!j.is_string()) Fail(src, "expected a string");
            return j.get<std::string>();
        case FieldKind::Vec2:
            if (!Numbers(j, 2)) Fail(src, "expected [x, y]");
            return Vec2{j[0].get<float>(), j[1].get<float>()};
        case FieldKind::Vec3:
        case FieldKind::Rotation:
            if (!Numbers(j, 3))
                Fail(src, type.kind == FieldKind::Rotation ? "expected Euler degrees [x, y, z]"
                                                           : "expected [x, y, z]");
            return Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        case FieldKind::Color: {
            Color c;
            // Three numbers mean an opaque colour: alpha becomes 1. Number channels are not
            // limited to 0..1 here, while the hex form cannot leave that range.
            if (Numbers(j, 4) || Numbers(j, 3)) {
                c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                     j.size() == 4 ? j[3].get<float>() : 1.0f};
            } else if (!j.is_string() || !ParseHexColor(j.get<std::string>(), c)) {
                Fail(src, "expected a colour [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"");
            }
            return c;
        }
        case FieldKind::Enum: {
            if (j.is_number_integer()) {
                int64_t v = j.get<int64_t>();
                // An enumeration registered without names accepts any whole number, as there is
                // nothing to compare with. Otherwise the number must belong to a named value.
                bool known = type.enumNames.empty() ||
                             std::any_of(type.enumNames.begin(), type.enumNames.end(),
                                         [v](const EnumName& n) { return n.value == v; });
                if (!known) Fail(src, std::to_string(v) + " is not a value of this enumeration");
                return v;
            }
            if (j.is_string()) {
                // A name is matched exactly, including case, and becomes its number, so both
                // spellings in a file lead to the same stored value.
                for (const EnumName& n : type.enumNames)
                    if (n.name == j.get_ref<const std::string&>()) return n.value;
                std::string names;
                for (const EnumName& n : type.enumNames)
                    names += (names.empty() ? "" : ", ") + std::string(n.name);
                Fail(src, Quoted(j.get<std::string>()) + " is not a value of this enumeration" +
                              (names.empty() ? " (it has no names; use a number)"
                                             : " (one of: " + names + ")"));
            }
            Fail(src, "expected an enumeration name or number");
        }
        case FieldKind::Object: {
            // Null means no reference and makes no placeholder. Otherwise the placeholder carries
            // -1 as component, which marks it as a reference to the object itself.
            if (j.is_null()) return FieldValue();
            int component = -1;
            int node = ResolveRef(j, nullptr, false, src, component);
            return Placeholder(node, -1);
        }
        case FieldKind::ComponentRef: {
            if (j.is_null()) return FieldValue();
            int component = -1;
            // The field's own type is passed as the requirement, so "#id" without ":Type" is
            // enough here and picks the first component that fits.
            int node = ResolveRef(j, type.refType, true, src, component);
            return Placeholder(node, component);
        }
        case FieldKind::Asset: return ConvertAsset(j, type, src);
        case FieldKind::Struct: return ConvertStruct(j, type, src);
        case FieldKind::Array: return ConvertArray(j, type, src);
        case FieldKind::Action: return ConvertBindings(j, type, src);
    }
    // Reached only for a kind value that has no case above, since each case either returns or
    // fails.
    Fail(src, "field of an unknown kind");
}

FieldValue Checker::ConvertAsset(const json& j, const FieldType& type, const Source& src) {
    std::string kind(AssetKindName(type.asset));
    if (j.is_null()) return FieldValue();
    // An empty name is refused, so null is the one way to write "no asset".
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        Fail(src, "expected a " + kind + " name or null");
    const std::string& name = j.get_ref<const std::string&>();
    // A missing catalog is an error only once a name has to be checked; scenes whose asset fields
    // are all null or absent load without one.
    if (!catalog_) Fail(src, "no asset catalog to check the " + kind + " " + Quoted(name));
    if (!catalog_->Has(type.asset, name)) Fail(src, "unknown " + kind + " " + Quoted(name));
    // emplace reports whether the pair is new, so t_.assets lists each kind and name once, in the
    // order of first use, however many fields share it.
    if (assetsSeen_.emplace(type.asset, name).second) t_.assets.emplace_back(type.asset, name);
    return name;
}

FieldValue Checker::ConvertStruct(const json& j, const FieldType& type, const Source& src) {
    if (!j.is_object()) Fail(src, "expected an object of fields");
    // Unknown keys are looked for first, because the loop below walks the declared fields and
    // would pass over a misspelt key without a word.
    for (const auto& [key, value] : j.items()) {
        if (type.refType->FindField(key)) continue;
        Descend d(where_, "." + key);
        Fail(src, "unknown field " + Quoted(key) + " of " + type.refType->name);
    }
    // In the record's declared order, as for components.
    FieldStruct out;
    out.reserve(j.size());
    for (const FieldInfo& f : type.refType->fields) {
        auto it = j.find(f.name);
        // A field the file leaves out is left out of the result too, so the value says nothing
        // about it.
        if (it == j.end()) continue;
        Descend d(where_, "." + f.name);
        out.emplace_back(f.name, Convert(*it, f.type, src));
    }
    return out;
}

FieldValue Checker::ConvertArray(const json& j, const FieldType& type, const Source& src) {
    if (!j.is_array()) Fail(src, "expected an array");
    FieldArray out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        Descend d(where_, Index(i));
        out.push_back(Convert(j[i], *type.element, src));
    }
    return out;
}

// Each bound call is checked in full against the target's type: the component must exist, the
// operation must be registered on it, and the arguments must convert to its parameters. The result
// is an array of records with "target", "method", "args" and "dynamic". Null gives an empty array.
FieldValue Checker::ConvertBindings(const json& j, const FieldType& type, const Source& src) {
    if (j.is_null()) return FieldArray{};
    if (!j.is_array())
        Fail(src, "expected [{\"target\": \"#id:Type\", \"method\": \"Name\", \"args\": [...]}]");
    FieldArray out;
    for (size_t i = 0; i < j.size(); ++i) {
        Descend d(where_, Index(i));
        const json& b = j[i];
        if (!b.is_object())
            Fail(src, "expected {\"target\": \"#id:Type\", \"method\": \"Name\", \"args\": [...]}");
        for (const auto& [key, value] : b.items())
            if (key != "target" && key != "method" && key != "args" && key != "dynamic") {
                Descend k(where_, "." + key);
                Fail(src, "unknown key of a bound call");
            }
        int component = -1;
        int node;
        {
            Descend k(where_, ".target");
            if (!b.contains("target") || !b["target"].is_string() ||
                b["target"].get_ref<const std::string&>().find(':') == std::string::npos)
                Fail(src, "a bound call names its target component: \"#id:Type\"");
            node = ResolveRef(b["target"], nullptr, true, src, component);
        }
        // The component's actual type is used, not the one named in the reference: a target
        // written with a base type can still call an operation of the derived one. The type is
        // known even if that node has not been checked yet.
        const TypeInfo& target = *t_.nodes[node].components[component].type;
        const MethodInfo* method = nullptr;
        {
            Descend k(where_, ".method");
            // contains() has to come before operator[], because asking a const json object for a
            // missing key is undefined.
            if (!b.contains("method") || !b["method"].is_string())
                Fail(src, "expected the name of an operation");
            const std::string& name = b["method"].get_ref<const std::string&>();
            method = target.FindMethod(name);
            if (!method) Fail(src, target.name + " has no operation " + Quoted(name));
        }
        bool dynamic = false;
        if (b.contains("dynamic")) {
            Descend k(where_, ".dynamic");
            if (!b["dynamic"].is_boolean()) Fail(src, "expected true or false");
            dynamic = b["dynamic"].get<bool>();
        }
        FieldArray args;
        // A dynamic call hands on the event's value, so the operation must take exactly one
        // parameter, of the same kind as that value. An empty "args" is tolerated, as it adds
        // nothing.
        if (dynamic) {
            Descend k(where_, ".dynamic");
            if (!type.actionArg) Fail(src, "this event carries no value to pass on");
            if (method->params.size() != 1 || method->params[0].kind != type.actionArg->kind)
                Fail(src, Quoted(method->name) + " cannot take this event's value");
            if (b.contains("args") && !b["args"].empty())
                Fail(src, "a dynamic call passes the event's value; give no \"args\"");
        } else {
            Descend k(where_, ".args");
            const json empty = json::array();
            // Leaving "args" out is the same as writing an empty array, so an operation without
            // parameters needs no "args" at all.
            const json& a = b.contains("args") ? b["args"] : empty;
            if (!a.is_array()) Fail(src, "expected an array");
            if (a.size() != method->params.size())
                Fail(src, Quoted(method->name) + " takes " +
                              std::to_string(method->params.size()) + " argument(s), got " +
                              std::to_string(a.size()));
            for (size_t p = 0; p < a.size(); ++p) {
                Descend e(where_, Index(p));
                // Tested before Convert, which would accept arrays, records and even nested bound
                // calls for these kinds.
                if (!Bindable(method->params[p].kind))
                    Fail(src, "this parameter of " + Quoted(method->name) + " cannot be bound");
                args.push_back(Convert(a[p], method->params[p], src));
            }
        }
        FieldStruct call;
        call.emplace_back("target", Placeholder(node, component));
        call.emplace_back("method", method->name);
        call.emplace_back("args", std::move(args));
        call.emplace_back("dynamic", dynamic);
        out.push_back(std::move(call));
    }
    return out;
}

// Returns the node index. For "#door/Frame/Hinge:Light" the type is "Light", the id is "door" and
// "Frame/Hinge" is the path below that object. With `wantComponent` set, a normal return also
// leaves a valid index in `component`.
int Checker::ResolveRef(const json& j, const TypeInfo* required, bool wantComponent,
                        const Source& src, int& component) {
    component = -1;
    if (!j.is_string() || j.get_ref<const std::string&>().empty() ||
        j.get_ref<const std::string&>()[0] != '#')
        Fail(src, wantComponent ? "expected a reference \"#id:Type\" or null"
                                : "expected a reference \"#id\" or null");
    std::string_view text = j.get_ref<const std::string&>();
    std::string_view body = text.substr(1);
    std::string_view typeName;
    // The last colon splits off the type, so a child name with a colon in it still works when a
    // type follows.
    if (size_t colon = body.rfind(':'); colon != std::string_view::npos) {
        typeName = body.substr(colon + 1);
        body = body.substr(0, colon);
    }
    if (!wantComponent && !typeName.empty())
        Fail(src, "this field takes an object; write " + Quoted("#" + std::string(body)));
    size_t slash = body.find('/');
    std::string id(body.substr(0, slash));
    // Ids are looked up among those of the source the field came from, so a reference is read in
    // the context of its own file.
    auto it = src.ids->ids.find(id);
    if (it == src.ids->ids.end())
        Fail(src, "no object with id " + Quoted(id) + " in " + src.file + " (from " +
                      Quoted(std::string(text)) + ")");
    int node = it->second;
    if (slash != std::string_view::npos) {
        node = FindRelative(t_, node, body.substr(slash + 1));
        if (node < 0)
            Fail(src, "no object at " + Quoted(std::string(text)) + " (under " +
                          NodePath(t_, it->second) + ")");
    }
    if (!wantComponent) return node;

    const TypeInfo* named = nullptr;
    if (!typeName.empty()) {
        named = types_.Find(typeName);
        if (!named) Fail(src, "unknown component type " + Quoted(std::string(typeName)) +
                                  " in " + Quoted(std::string(text)));
    }
    // The named type takes precedence for the search, and the field's required type is tested on
    // top of it. Components are tried in order and the first that passes both wins, so on an
    // object with two fitting components the later one is not reachable this way.
    const TypeInfo* look = named ? named : required;
    const auto& comps = t_.nodes[node].components;
    int firstNamed = -1;
    for (size_t c = 0; c < comps.size(); ++c) {
        if (!IsA(*look, *comps[c].type)) continue;
        if (firstNamed < 0) firstNamed = static_cast<int>(c);
        if (!required || IsA(*required, *comps[c].type)) {
            component = static_cast<int>(c);
            return node;
        }
    }
    if (firstNamed < 0)
        Fail(src, NodePath(t_, node) + " has no " + look->name + " component (from " +
                      Quoted(std::string(text)) + ")");
    // Only possible when `required` is set, since without it the first component of the named type
    // would have been returned. The message names that component's actual type.
    Fail(src, "expected a reference to a " + required->name + "; " + Quoted(std::string(text)) +
                  " is a " + comps[firstNamed].type->name);
}

// The id is no live handle but a position in t_.refs, counted from 1: the first reference gets 1
// and stands for refs[0]. Two references to the same object get separate entries, so the entries
// must keep their order.
FieldValue Checker::Placeholder(int node, int component) {
    t_.refs.push_back(RefTarget{node, component});
    HandleId id{static_cast<uint32_t>(t_.refs.size()), 0};
    if (component < 0) return ObjectRefValue{id};
    return ComponentRefValue{id};
}

bool Checker::IsA(const TypeInfo& base, const TypeInfo& type) {
    if (&base == &type) return true;
    if (!base.isInstance || !type.create) return false;
    // Creating the instance runs the component's constructor, once per type as long as create()
    // returns an object. It is kept until the checker is destroyed.
    auto& proto = prototypes_[&type];
    if (!proto) proto = type.create();
    return proto && base.isInstance(*proto);
}

}  // namespace parkade::scenefile
