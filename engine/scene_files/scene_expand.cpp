/*
 * Turns scene and prefab JSON into one flat list of nodes whose parents and children are linked by
 * index. AddSceneFile gets a parsed file from the cache and hands each root to ExpandObject, which
 * adds the node, applies its properties and components and recurses into its children. An object
 * with a "prefab" key goes to ExpandInstance instead, which expands the prefab's root the same way
 * and then lays the instance's changes over it. Field values stay pointers into the parsed
 * documents, paired with the source that wrote them, so the documents must live until the values
 * are converted. Errors are thrown as SceneFileError.
 */
#include "engine/scene_files/scene_expand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/scene_files/scene_file_error.h"

namespace parkade::scenefile {

using nlohmann::json;

namespace {

constexpr std::string_view kObjectKeys[] = {"name", "id",   "tag",        "active",
                                            "transform", "rect", "components", "children"};
// The plain object's keys plus "prefab" and "overrides". An instance's "components" and "children"
// add to the prefab's root; "overrides" reaches the objects and components the prefab already has.
constexpr std::string_view kInstanceKeys[] = {"prefab", "name", "id", "tag", "active", "transform",
                                              "rect", "components", "children", "overrides"};
// An entry changes an object that already exists, so it has no "id", "prefab" or "overrides".
constexpr std::string_view kOverrideKeys[] = {"name", "tag", "active", "transform",
                                              "rect", "components", "children"};
// The "rect" key is shorthand for the fields of a component of this type; RectOf finds or adds it.
constexpr std::string_view kRectType = "RectTransform";

template <size_t N>
bool Allowed(const std::string& key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

[[noreturn]] void Fail(const Source& src, const std::string& path, const std::string& where,
                       const std::string& message) {
    throw SceneFileError(ErrorText(src.file, path, where, message));
}

// Three numbers that stay finite as floats.
bool ReadVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    // The range is checked as double, before the conversion: 1e39 is a valid JSON number but lies
    // beyond the largest float, about 3.4e38. The negated comparison would also refuse a NaN.
    for (const auto& n : j)
        if (!n.is_number() || !(std::fabs(n.get<double>()) <= std::numeric_limits<float>::max()))
            return false;
    // Written only after all three numbers passed, so a refused value leaves `out` as it was.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// "prefabs/lamp" -> "prefabs/lamp.json"; only paths inside the content folder.
bool PrefabFile(const std::string& name, std::string& file) {
    if (!InsideContent(name)) return false;
    // Both spellings give the same file name, so "prefabs/lamp" and "prefabs/lamp.json" share one
    // cache entry and count as the same file in the cycle check.
    file = name.ends_with(".json") ? name : name + ".json";
    return true;
}

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Names make the paths of references and overrides, so they must be one path step.
void CheckName(const Source& src, const std::string& at, const std::string& name) {
    // A '/' inside a name would make "A/B" read as object B below A, and FindRelative could never
    // match it, since it compares one step at a time.
    if (name.empty() || name.find('/') != std::string::npos)
        Fail(src, at, "name", "expected a non-empty name without '/'");
}

}  // namespace

std::optional<std::string> ReadFromFolder(const std::filesystem::path& root,
                                          const std::string& path) {
    const std::string file = (root / path).string();
    struct stat st {};
    // A failed stat is reported as nullopt, not as an error, so the caller can word the message:
    // AddSceneFile names the scene file, ExpandInstance also the object that asked for the prefab.
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) throw SceneFileError(path + ": is a folder, not a file");
    // A FIFO would block the load, a device such as /dev/zero would never end.
    if (!S_ISREG(st.st_mode)) throw SceneFileError(path + ": is not a regular file");
    const auto tooLarge = [&] {
        return SceneFileError(path + ": is larger than the " +
                              std::to_string(kMaxContentFileBytes >> 20) +
                              " MB a content file may hold");
    };
    if (static_cast<uint64_t>(st.st_size) > kMaxContentFileBytes) throw tooLarge();
    // The path may lead to something else by now than it did at the stat above. O_NONBLOCK keeps
    // the open from waiting on a FIFO, and the fstat below repeats the regular-file test on what
    // was really opened.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // Reads at most one byte past the limit, whatever the file claimed its size was.
        text.resize(static_cast<size_t>(st.st_size) + 1);
        // The buffer has one byte more than the reported size, so a file of 100 bytes leaves room
        // for a further read that returns 0 and ends the loop without growing. A file longer than
        // reported fills the buffer, which then doubles: a reported size of 0 starts with 1 byte,
        // then 2, then 4.
        size_t got = 0;
        while (ok && got < text.size() && got <= kMaxContentFileBytes) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            // A signal interrupted the read before any data came; try again rather than fail the
            // load.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // 0 is the end of the file and a success; a negative result is a read error, and
                // the partial text is dropped below.
                ok = n == 0;
                break;
            }
            got += static_cast<size_t>(n);
            if (got == text.size() && got <= kMaxContentFileBytes) text.resize(text.size() * 2);
        }
        text.resize(got);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    // Checked again on the bytes really read, since the file may have grown after its size was
    // taken.
    if (text.size() > kMaxContentFileBytes) throw tooLarge();
    return text;
}

bool InsideContent(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    // Compares whole path steps: "a..b/c" is accepted, while "a/../b" is refused even though it
    // would end up inside the folder.
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

std::string ErrorText(const std::string& file, const std::string& path, const std::string& where,
                      const std::string& message) {
    std::string s = file;
    // With path "HUD" and where "tag" this gives "a.json: HUD: tag: message"; with both empty it
    // gives "a.json: message".
    for (const std::string* part : {&path, &where}) {
        if (part->empty()) continue;
        s += ": ";
        s += *part;
    }
    return s + ": " + message;
}

json ParseContentJson(const std::string& text, const std::string& file) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string what = e.what();
        size_t cut = what.find("] ");
        // Skips the two characters of "] " as well; text without that mark is kept whole.
        throw SceneFileError(file + ": " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    }
}

// After a rename: the paths of `node` and everything below it.
void RebuildPaths(SceneTemplate& t, int node) {
    // A node's path is built from its parent's, so the parent must be done first: children are put
    // on the list only once their parent's path is set. The explicit list also avoids recursion on
    // deep trees.
    std::vector<int> pending{node};
    while (!pending.empty()) {
        int n = pending.back();
        pending.pop_back();
        Node& x = t.nodes[n];
        x.path = x.parent >= 0 ? Join(t.nodes[x.parent].path, x.name) : x.name;
        pending.insert(pending.end(), x.children.begin(), x.children.end());
    }
}

const json* Expander::Document(const std::string& file) {
    // Each file is read and parsed once per Expander, however many instances use it, so a hundred
    // lamps share one document.
    if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    std::optional<std::string> text = read_(file);
    if (!text) return nullptr;
    // The documents are held by unique_ptr, so the pointers in cache_ and in the raw fields stay
    // valid while this vector grows. Parsing comes first: a file that fails to parse is recorded
    // neither here nor in the inputs.
    t_.documents.push_back(std::make_unique<json>(ParseContentJson(*text, file)));
    t_.inputs.emplace_back(file, TextFingerprint::Of(*text));
    const json* doc = t_.documents.back().get();
    cache_.emplace(file, doc);
    return doc;
}

const Source& Expander::NewSource(std::string file, IdTable* ids) {
    // Nodes, components and fields keep pointers to their source, so each one is allocated on its
    // own and does not move when the vector grows.
    t_.sources.push_back(std::make_unique<Source>(Source{std::move(file), ids}));
    return *t_.sources.back();
}

int Expander::NewNode(int parent, std::string name, const Source& src) {
    const std::string& parentPath = parent >= 0 ? t_.nodes[parent].path : std::string();
    // Roots have depth 1, so with maxDepth 256 a 256th level is accepted and a 257th fails. The
    // check runs before the children are expanded, which also bounds the recursion through
    // AddChildren.
    const int depth = parent >= 0 ? t_.nodes[parent].depth + 1 : 1;
    if (depth > limits_.maxDepth)
        Fail(src, parentPath, "",
             "objects are nested more than " + std::to_string(limits_.maxDepth) + " deep");
    if (t_.nodes.size() >= limits_.maxObjects)
        Fail(src, Join(parentPath, name), "",
             "the scene has more than " + std::to_string(limits_.maxObjects) + " objects");
    // A node is appended after its parent, so a parent's index is always lower than its
    // children's. The scene builder relies on this when it creates objects in index order.
    int index = static_cast<int>(t_.nodes.size());
    std::string path = Join(parentPath, name);
    // Growing the vector may move every node. Code that can add nodes in between therefore keeps
    // the index and looks the node up again, instead of holding a reference.
    Node& n = t_.nodes.emplace_back();
    n.name = std::move(name);
    n.path = std::move(path);
    n.depth = depth;
    n.parent = parent;
    n.source = &src;
    if (parent >= 0) t_.nodes[parent].children.push_back(index);
    return index;
}

void Expander::AddSceneFile(const std::string& file, IdTable& ids) {
    const json* doc = Document(file);
    if (!doc) throw SceneFileError(file + ": cannot read the file");
    // `ids` comes from the caller, so scene files added with the same table share one set of ids,
    // and a duplicate across two files is found.
    const Source& src = NewSource(file, &ids);
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
        Fail(src, "", "", "expected {\"objects\": [...]}");
    for (const auto& [key, value] : doc->items())
        if (key != "objects") Fail(src, "", key, "unknown key (a scene file holds \"objects\")");
    // The scene file itself starts the stack, so a prefab that leads back to it is also reported
    // as a cycle.
    prefabStack_ = {file};
    const json& objects = (*doc)["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        ExpandObject(objects[i], src, -1, "objects[" + std::to_string(i) + "]");
}

int Expander::ExpandObject(const json& j, const Source& src, int parent, const std::string& label,
                           const std::string* rename) {
    std::string parentPath = parent >= 0 ? NodePath(t_, parent) : "";
    if (!j.is_object()) Fail(src, Join(parentPath, label), "", "expected an object");
    // Comes before the name check, because an instance may leave out its name and take the one in
    // the prefab.
    if (j.contains("prefab")) return ExpandInstance(j, src, parent, label, rename);

    // When an instance passes a name down, the name written in the prefab is not even looked at;
    // ExpandInstance has already checked the new one.
    const std::string* name = rename;
    if (!name) {
        auto it = j.find("name");
        if (it == j.end() || !it->is_string())
            Fail(src, Join(parentPath, label), "name", "every object needs a non-empty \"name\"");
        name = &it->get_ref<const std::string&>();
        CheckName(src, Join(parentPath, label), *name);
    }
    // The node is made before its keys are checked, so the messages from here on show its real
    // path instead of "children[2]".
    int node = NewNode(parent, *name, src);
    std::string path = NodePath(t_, node);
    for (const auto& [key, value] : j.items())
        if (!Allowed(key, kObjectKeys)) Fail(src, path, key, "unknown key");
    if (j.contains("transform") && j.contains("rect"))
        Fail(src, path, "rect", "an object has either \"transform\" or \"rect\", not both");

    // Properties come before components, so a component made by "rect" is in the list before those
    // from "components". Children come last and see their parent's final path.
    if (j.contains("id")) SetId(node, j["id"], src);
    ApplyOverride(node, j, src, /*isEntry=*/false);
    if (j.contains("components")) AddComponents(node, j["components"], src);
    if (j.contains("children")) AddChildren(node, j["children"], src);
    return node;
}

int Expander::ExpandInstance(const json& j, const Source& src, int parent,
                             const std::string& label, const std::string* rename) {
    std::string parentPath = parent >= 0 ? NodePath(t_, parent) : "";
    std::string at = Join(parentPath, label);
    // The outermost name wins. If the scene calls an instance "Porch" and the prefab's root is
    // itself an instance named "Lamp", the object is "Porch". With no name at any level, the name
    // in the innermost prefab's root stays.
    if (!rename && j.contains("name")) {
        if (!j["name"].is_string()) Fail(src, at, "name", "expected a non-empty name without '/'");
        rename = &j["name"].get_ref<const std::string&>();
        CheckName(src, at, *rename);
    }
    if (rename) at = Join(parentPath, *rename);
    for (const auto& [key, value] : j.items())
        if (!Allowed(key, kInstanceKeys)) Fail(src, at, key, "unknown key");
    std::string file;
    if (!j["prefab"].is_string() || !PrefabFile(j["prefab"].get<std::string>(), file))
        Fail(src, at, "prefab", "expected a path inside the content folder, like \"prefabs/lamp\"");
    // Only files still being expanded are on the stack, so using one prefab twice side by side is
    // fine. If a.json holds b.json and b.json holds a.json, the message ends in "a.json -> b.json
    // -> a.json", with the scene file in front.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), file) != prefabStack_.end()) {
        std::string chain;
        for (const auto& f : prefabStack_) chain += f + " -> ";
        Fail(src, at, "prefab", "prefab cycle: " + chain + file);
    }
    const json* doc = nullptr;
    try {
        doc = Document(file);
    } catch (const SceneFileError& e) {
        // Wraps the prefab's own error, so the message names both the object that uses the prefab
        // and the place inside the broken file.
        Fail(src, at, "prefab", e.what());
    }
    if (!doc) Fail(src, at, "prefab", "cannot read the prefab file \"" + file + "\"");
    // Every instance gets its own id table, even for the same file. Two lamps can then both hold
    // the id "bulb" without being reported as duplicates.
    t_.idTables.push_back(std::make_unique<IdTable>());
    const Source& inner = NewSource(file, t_.idTables.back().get());
    if (!doc->is_object() || doc->size() != 1 || !doc->contains("objects") ||
        !(*doc)["objects"].is_array() || (*doc)["objects"].size() != 1)
        Fail(inner, "", "", "a prefab file holds {\"objects\": [one root object]}");

    // The instance's name is the root's from the start, so messages about the prefab's insides
    // show the path the scene will have.
    prefabStack_.push_back(file);
    // The prefab's contents carry `inner` as their source, so their ids go to the instance's own
    // table and their errors name the prefab file.
    int root = ExpandObject((*doc)["objects"][0], inner, parent, "objects[0]", rename);
    prefabStack_.pop_back();

    // The instance's own keys act on the prefab's root, with the outer file's ids.
    std::string path = NodePath(t_, root);
    if (j.contains("id")) SetId(root, j["id"], src);
    ApplyOverride(root, j, src, /*isEntry=*/false);
    // Overrides run before the instance's own components and children are added, so those
    // additions are not there yet when a key is looked up.
    if (j.contains("overrides")) {
        const json& overrides = j["overrides"];
        if (!overrides.is_object())
            Fail(src, path, "overrides", "expected {\"Child/Path\": {...}, ...}");
        for (const auto& [key, entry] : overrides.items()) {
            // The key is a path below the root: "Arm/Bulb" is the child Bulb of the root's child
            // Arm. An empty key is the root itself.
            int target = FindRelative(t_, root, key);
            if (target < 0)
                Fail(src, path, "overrides." + key,
                     "no object \"" + key + "\" in the prefab \"" + file + "\"");
            if (!entry.is_object()) Fail(src, path, "overrides." + key, "expected an object");
            for (const auto& [k, v] : entry.items())
                if (!Allowed(k, kOverrideKeys))
                    Fail(src, NodePath(t_, target), k, "unknown key in an override");
            ApplyOverride(target, entry, src, /*isEntry=*/true);
        }
    }
    if (j.contains("components")) AddComponents(root, j["components"], src);
    if (j.contains("children")) AddChildren(root, j["children"], src);
    return root;
}

// Applies tag, active, transform and rect; an override entry may also rename the object,
// change its components (a map by type name) and add children.
void Expander::ApplyOverride(int node, const json& j, const Source& src, bool isEntry) {
    std::string path = NodePath(t_, node);
    if (isEntry && j.contains("name")) {
        const json& n = j["name"];
        if (!n.is_string()) Fail(src, path, "name", "expected a non-empty name without '/'");
        CheckName(src, path, n.get_ref<const std::string&>());
        // The paths of everything below contain this name, so they are rebuilt at once; the local
        // `path` is refreshed for later messages.
        t_.nodes[node].name = n.get<std::string>();
        RebuildPaths(t_, node);
        path = NodePath(t_, node);
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) Fail(src, path, "tag", "expected a string");
        t_.nodes[node].tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) Fail(src, path, "active", "expected true or false");
        t_.nodes[node].active = j["active"].get<bool>();
    }
    if (j.contains("transform")) ApplyTransform(node, j["transform"], src);
    // Every key inside "rect" is a field, even "type" or "enabled". Fields that are not named keep
    // the value an earlier layer gave them.
    if (j.contains("rect")) MergeComponent(RectOf(node, src), j["rect"], src, path, "rect", Keys::AllFields);
    // Plain objects and instances stop here: their callers handle "components" as a list to add,
    // while an override entry has a map of changes to existing components.
    if (!isEntry) return;
    if (j.contains("components")) {
        const json& map = j["components"];
        if (!map.is_object()) Fail(src, path, "components", "expected {\"Type\": {field: value}}");
        for (const auto& [type, fields] : map.items()) {
            std::vector<NodeComponent>& comps = t_.nodes[node].components;
            // The map is keyed by type name, so with several components of one type the first is
            // the one changed.
            auto it = std::find_if(comps.begin(), comps.end(),
                                   [&](const NodeComponent& c) { return c.typeName == type; });
            if (it == comps.end())
                Fail(src, path, "components." + type,
                     "the object has no " + type + " component to override");
            MergeComponent(*it, fields, src, path, type, Keys::Override);
        }
    }
    if (j.contains("children")) AddChildren(node, j["children"], src);
}

// The object's layout component, added first when it has none yet.
NodeComponent& Expander::RectOf(int node, const Source& src) {
    std::vector<NodeComponent>& comps = t_.nodes[node].components;
    auto it = std::find_if(comps.begin(), comps.end(),
                           [](const NodeComponent& c) { return c.typeName == kRectType; });
    if (it != comps.end()) return *it;
    NodeComponent c;
    c.typeName = std::string(kRectType);
    c.source = &src;
    // Put in front of any components already there. The returned reference is good only until the
    // list changes again, so callers use it at once.
    return *comps.insert(comps.begin(), std::move(c));
}

void Expander::ApplyTransform(int node, const json& j, const Source& src) {
    std::string path = NodePath(t_, node);
    const std::string where = "transform";
    if (!j.is_object()) Fail(src, path, where, "expected {\"position\", \"rotation\", \"scale\"}");
    Node& n = t_.nodes[node];
    // Each key replaces its own vector as a whole: {"position": [1, 2, 3]} over a prefab leaves
    // its rotation and scale alone.
    for (const auto& [key, value] : j.items()) {
        Vec3* target = key == "position" ? &n.position
                       : key == "rotation" ? &n.rotation
                       : key == "scale"    ? &n.scale
                                           : nullptr;
        if (!target) Fail(src, path, where + "." + key, "unknown key");
        if (!ReadVec3(value, *target))
            Fail(src, path, where + "." + key, "expected [x, y, z] of finite numbers");
    }
}

void Expander::MergeComponent(NodeComponent& c, const json& fields, const Source& src,
                              const std::string& path, const std::string& where, Keys keys) {
    if (!fields.is_object()) Fail(src, path, where, "expected an object of fields");
    for (const auto& [key, value] : fields.items()) {
        if (keys != Keys::AllFields) {
            if (key == "type" && keys == Keys::ListEntry) continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    Fail(src, path, where + ".enabled", "expected true or false");
                c.enabled = value.get<bool>();
                continue;
            }
            // A nested "fields" object holds fields whose names are taken ("type", "enabled").
            if (key == "fields") {
                // One level only: inside the nested object AllFields applies, so a further
                // "fields" key there is an ordinary field.
                MergeComponent(c, value, src, path, where + ".fields", Keys::AllFields);
                continue;
            }
        }
        // The last writer wins, field by field. If the prefab sets a field to 2 and an override
        // sets it to 5, the field keeps its place, and both value and source become the
        // override's. Arrays and objects are replaced whole, not merged.
        auto it = std::find_if(c.fields.begin(), c.fields.end(),
                               [&](const RawField& f) { return f.name == key; });
        if (it != c.fields.end())
            *it = RawField{key, &value, &src};
        else
            c.fields.push_back(RawField{key, &value, &src});
    }
}

void Expander::AddComponents(int node, const json& list, const Source& src) {
    std::string path = NodePath(t_, node);
    if (!list.is_array()) Fail(src, path, "components", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            Fail(src, path, where, "expected {\"type\": \"Name\", ...fields}");
        NodeComponent comp;
        comp.typeName = c["type"].get<std::string>();
        comp.source = &src;
        // ListEntry makes the merge skip "type", which was read above. The type name itself is not
        // checked against the known types here.
        MergeComponent(comp, c, src, path, comp.typeName, Keys::ListEntry);
        // Each entry adds a component, even when the object already has one of that type. The
        // order is kept, and the scene builder later matches components by position.
        t_.nodes[node].components.push_back(std::move(comp));
    }
}

void Expander::AddChildren(int node, const json& list, const Source& src) {
    if (!list.is_array()) Fail(src, NodePath(t_, node), "children", "expected an array");
    // Takes the node's index because each call may grow the node list. The label counts within
    // this list, not among the children the node already had.
    for (size_t i = 0; i < list.size(); ++i)
        ExpandObject(list[i], src, node, "children[" + std::to_string(i) + "]");
}

void Expander::SetId(int node, const json& id, const Source& src) {
    std::string path = NodePath(t_, node);
    if (!id.is_string() || id.get_ref<const std::string&>().empty())
        Fail(src, path, "id", "expected a non-empty string");
    const std::string& text = id.get_ref<const std::string&>();
    if (text.find_first_of("/:#") != std::string::npos)
        Fail(src, path, "id", "an id cannot contain '/', ':' or '#'");
    // emplace leaves an existing entry alone, so on a duplicate `it` still points at the first
    // owner, which the message names.
    auto [it, fresh] = src.ids->ids.emplace(text, node);
    if (!fresh)
        Fail(src, path, "id",
             "duplicate id \"" + text + "\" (already used by " + NodePath(t_, it->second) + ")");
}

int FindRelative(const SceneTemplate& t, int node, std::string_view path) {
    // Goes down one step per round: "Arm/Bulb" looks for Arm among the node's children, then for
    // Bulb among Arm's. The first child with a matching name wins, a missing step gives -1, and an
    // empty path gives the starting node.
    while (node >= 0 && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        int found = -1;
        for (int c : t.nodes[node].children)
            if (t.nodes[c].name == part) {
                found = c;
                break;
            }
        node = found;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

}  // namespace parkade::scenefile
