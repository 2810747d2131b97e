/*
 * Supplies the scene-file tests with reflected types, a type registry, an asset catalogue and
 * ready-made load options. A type gives the registry its name and, where it has fields or
 * operations, a Reflect function pairing the names used in JSON with members. Probe carries the
 * fields and events that scene text fills in, while Target offers operations for those events to
 * call and records the calls. FixtureOptions() ties the parts together by pointing at the static
 * registry and catalogue. The creation counters are static and not reset here, so tests compare
 * them before and after a load.
 */
#pragma once
// Small component types that cover every kind of reflected field, for the scene-file tests.
#include <string>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/scene_files/asset_catalog.h"
#include "engine/scene_files/scene_file_loader.h"

namespace parkade::test {

// The gap between 1 and 5 is used by the tests: 3 fits the underlying integer but has no name, so
// the loader must refuse it.
enum class Mode { Idle = 0, Drive = 1, Park = 5 };
// The unnamed argument just selects this overload by type. The numbers must match the enumerators
// above.
inline std::vector<EnumName> EnumNames(Mode) {
    return {{"Idle", 0}, {"Drive", 1}, {"Park", 5}};
}

struct Stats {
    static constexpr std::string_view kTypeName = "Stats";
    float speed = 0;
    int seats = 0;
    Mode mode = Mode::Idle;
    static void Reflect(TypeBuilder<Stats>& t) {
        t.field("speed", &Stats::speed);
        t.field("seats", &Stats::seats);
        t.field("mode", &Stats::mode);
    }
};

// A bindable target that records what was called on it.
class Target : public Component {
public:
    static constexpr std::string_view kTypeName = "Target";
    static inline int created = 0;  // Created() calls, all instances

    int total = 0;
    std::string label;
    // From here down, the fields except created are left out of ReflectTarget, so scene text
    // cannot set them and a value shows that an operation ran. Scales keeps every call in order;
    // pointed and picked keep the last.
    std::vector<float> scales;
    Ref<SceneObject> pointed;
    Ref<Target> picked;
    int fired = 0;

    void Created() override { ++created; }
    void Add(int n) { total += n; }
    void Label(std::string s) { label = std::move(s); }
    void Scale(float s) { scales.push_back(s); }
    void Point(Ref<SceneObject> o) { pointed = o; }
    void Pick(Ref<Target> t) { picked = t; }
    void Fire() { ++fired; }
    void Values(Stats) {}  // a record cannot be a fixed argument

    // Templated on the builder's type so that FancyTarget can register the same members under its
    // own name.
    template <class Self>
    static void ReflectTarget(TypeBuilder<Self>& t) {
        t.field("total", &Target::total);
        t.field("label", &Target::label);
        t.method("Add", &Target::Add);
        t.method("Label", &Target::Label);
        t.method("Scale", &Target::Scale);
        t.method("Point", &Target::Point);
        t.method("Pick", &Target::Pick);
        t.method("Fire", &Target::Fire);
        t.method("Values", &Target::Values);
    }
    static void Reflect(TypeBuilder<Target>& t) { ReflectTarget(t); }
};

// Inherits Created(), so its instances count in Target::created too.
class FancyTarget : public Target {
public:
    static constexpr std::string_view kTypeName = "FancyTarget";
    static void Reflect(TypeBuilder<FancyTarget>& t) { ReflectTarget(t); }
};

class Probe : public Component {
public:
    static constexpr std::string_view kTypeName = "Probe";
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    std::string type;  // a field whose name a component entry already uses
    Vec2 size;
    Vec3 offset;
    Color tint, glow;
    Quat turn;
    Mode mode = Mode::Idle;
    Ref<SceneObject> other;
    Ref<Target> target, anyTarget, missing;
    SpriteName icon;
    MeshName body;
    Stats stats;
    std::vector<int> numbers;
    std::vector<Ref<Target>> targets;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Stats> statsList;
    // Fires without a value, so a dynamic binding on it is an error. onChange carries a float,
    // which Scale can take and Label cannot.
    ActionList<> onPress;
    ActionList<float> onChange;

    static void Reflect(TypeBuilder<Probe>& t) {
        t.field("flag", &Probe::flag);
        t.field("count", &Probe::count);
        t.field("speed", &Probe::speed);
        t.field("label", &Probe::label);
        t.field("type", &Probe::type);
        t.field("size", &Probe::size);
        t.field("offset", &Probe::offset);
        t.field("tint", &Probe::tint);
        t.field("glow", &Probe::glow);
        t.field("turn", &Probe::turn);
        t.field("mode", &Probe::mode);
        t.field("other", &Probe::other);
        t.field("target", &Probe::target);
        t.field("anyTarget", &Probe::anyTarget);
        t.field("missing", &Probe::missing);
        t.field("icon", &Probe::icon);
        t.field("body", &Probe::body);
        t.field("stats", &Probe::stats);
        t.field("numbers", &Probe::numbers);
        t.field("targets", &Probe::targets);
        t.field("objects", &Probe::objects);
        t.field("statsList", &Probe::statsList);
        t.field("onPress", &Probe::onPress);
        t.field("onChange", &Probe::onChange);
    }
};

// Stands in for the interface module's layout component.
class TestRect : public Component {
public:
    // The loader looks for this name when an object has a "rect" key, so the class name may differ
    // but this string may not.
    static constexpr std::string_view kTypeName = "RectTransform";
    Vec2 anchorMin, anchorMax, size;
    static void Reflect(TypeBuilder<TestRect>& t) {
        t.field("anchorMin", &TestRect::anchorMin);
        t.field("anchorMax", &TestRect::anchorMax);
        t.field("size", &TestRect::size);
    }
};

// Counts constructions: a load that fails must never have made one.
class Witness : public Component {
public:
    static constexpr std::string_view kTypeName = "Witness";
    static inline int made = 0;
    // Counting in the constructor instead of Created() also catches a component that was built and
    // then thrown away.
    Witness() { ++made; }
};

// The tests' own registry, so these names never meet the game's types.
inline const TypeRegistry& TestTypes(bool withRect = true) {
    static const TypeRegistry all = [] {
        TypeRegistry r;
        r.Add<Target>();
        r.Add<FancyTarget>();
        r.Add<Probe>();
        r.Add<TestRect>();
        r.Add<Witness>();
        // Stats is no component, so it goes in through its type info. Being known, it gets the
        // error "not a component type" instead of "unknown component type".
        r.Add(TypeInfoOf<Stats>());
        return r;
    }();
    static const TypeRegistry noRect = [] {
        TypeRegistry r;
        r.Add<Target>();
        r.Add<Probe>();
        r.Add<Witness>();
        return r;
    }();
    return withRect ? all : noRect;
}

inline const AssetCatalog& TestCatalog() {
    // Names belong to a kind: car_body is a mesh, so a sprite field naming it is refused.
    static const NameListCatalog catalog = [] {
        NameListCatalog c;
        c.Add(AssetKind::Sprite, "coin").Add(AssetKind::Mesh, "car_body");
        c.Add(AssetKind::Sound, "click");
        return c;
    }();
    return catalog;
}

inline std::string FixtureRoot() { return PARKADE_SOURCE_DIR "/tests/fixtures/scenes"; }

inline SceneFileOptions FixtureOptions() {
    SceneFileOptions o;
    o.contentRoot = FixtureRoot();
    o.catalog = &TestCatalog();
    o.types = &TestTypes();
    return o;
}

}  // namespace parkade::test
