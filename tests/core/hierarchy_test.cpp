// The object tree: ordered children, component look-ups up and down the tree, and re-parenting
// (world pose kept, active state following the new parent).
#include <gtest/gtest.h>

#include "tests/core/runtime_fixture.h"
#include "tests/math/expect_near.h"

using namespace parkade;
using parkade::testing::ExpectNear;
using parkade::testing::RuntimeFixture;

namespace {

// Builds one small named tree per test through the fixture constructor, then moves, switches or
// destroys parts of it and checks what look-ups and poses report. Objects are reached by path
// through the active scene. Marker counts its enable and disable calls, so a test can tell how
// often a move really changed the active state, and Special derives from it so that one leaf
// answers to both types. Most checks run without stepping a frame, since the effects they test
// must show at once.
class Marker : public Component {
public:
    static constexpr std::string_view kTypeName = "Marker";
    int enabled = 0, disabled = 0;
    void Enabled() override { ++enabled; }
    void Disabled() override { ++disabled; }
};
// Final: look-ups of it match the exact type instead of casting.
class Special final : public Marker {
public:
    static constexpr std::string_view kTypeName = "Special";
};

// Compares where two axes end up, not the quaternion components, because q and -q are the same
// rotation. Forward alone would miss a roll around itself; Up catches that.
void ExpectSameRotation(Quat a, Quat b) {
    ExpectNear(a * Vec3::Forward(), b * Vec3::Forward());
    ExpectNear(a * Vec3::Up(), b * Vec3::Up());
}

// Root [Marker]
//   Mid
//     Leaf [Special]
//     Off (switched off) [Marker]
//   Last [Marker]
// Lone
struct HierarchyTest : RuntimeFixture {
    HierarchyTest() {
        // Load registers this builder under its default name "Test", which the last test uses to
        // build the same tree a second time.
        Load([](Scene& s) {
            auto& root = s.CreateObject("Root");
            root.AddComponent<Marker>();
            auto& mid = root.AddChild("Mid");
            mid.AddChild("Leaf").AddComponent<Special>();
            auto& off = mid.AddChild("Off");
            off.SetActive(false);
            off.AddComponent<Marker>();
            root.AddChild("Last").AddComponent<Marker>();
            s.CreateObject("Lone");
        });
    }
    // Dereferences the result unchecked, so the path must exist in the active scene. Tests that
    // expect a missing object call FindPath themselves.
    SceneObject& At(std::string_view path) { return *rt.activeScene()->FindPath(path); }
};

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndAreFoundByIndexOrName) {
    SceneObject& root = At("Root");
    ASSERT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.child(0)->name(), "Mid");
    EXPECT_EQ(root.child(1)->name(), "Last");
    // An index equal to the count is already out of range and gives null.
    EXPECT_EQ(root.child(2), nullptr);
    EXPECT_EQ(root.FindChild("Last"), root.child(1));
    EXPECT_EQ(root.FindChild("Leaf"), nullptr);  // direct children only
    EXPECT_EQ(rt.activeScene()->FindPath("Root/Mid/Off")->name(), "Off");
    EXPECT_EQ(rt.activeScene()->FindPath("Root/Nope/Off"), nullptr);
}

TEST_F(HierarchyTest, GetComponentInParentStartsAtTheObjectAndWalksUp) {
    struct Case {
        const char* from;
        const char* found;  // owner of the Marker found, nullptr: none
    };
    // Mid has no Marker, so the walk goes on to Root. Off is switched off, yet its own Marker is
    // found: this look-up does not skip inactive objects. Lone has neither a Marker nor a parent,
    // so it ends with null.
    const Case cases[] = {
        {"Root/Mid/Leaf", "Leaf"},  // its own, a derived type
        {"Root/Mid", "Root"},      {"Root/Mid/Off", "Off"}, {"Root", "Root"}, {"Lone", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Marker* m = At(c.from).GetComponentInParent<Marker>();
        if (!c.found) {
            EXPECT_EQ(m, nullptr);
        } else {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->object().name(), c.found);
        }
    }
    EXPECT_NE(At("Root/Mid/Leaf").GetComponent<Special>(), nullptr);
    EXPECT_EQ(At("Root").GetComponent<Special>(), nullptr);  // a base is not the final type
    // Only the component is destroyed; the object stays and can still be found by path. No frame
    // runs before the next look-up, which must already miss it.
    rt.Destroy(*At("Root/Mid/Leaf").GetComponent<Special>());
    EXPECT_EQ(At("Root/Mid/Leaf").GetComponent<Special>(), nullptr);
}

TEST_F(HierarchyTest, GetComponentsInChildrenIsDepthFirstAndSkipsTheSwitchedOff) {
    auto names = [](const std::vector<Marker*>& v) {
        std::vector<std::string> out;
        for (auto* m : v) out.push_back(m->object().name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(At("Root").GetComponentsInChildren<Marker>()), (Names{"Root", "Leaf", "Last"}));
    // Passing true includes inactive objects. Off is Mid's second child, so it comes after Leaf
    // and before Last, which belongs to the level above.
    EXPECT_EQ(names(At("Root").GetComponentsInChildren<Marker>(true)),
              (Names{"Root", "Leaf", "Off", "Last"}));
    EXPECT_EQ(At("Root").GetComponentsInChildren<Special>().size(), 1u);
    EXPECT_TRUE(At("Lone").GetComponentsInChildren<Marker>().empty());

    rt.Destroy(*At("Root/Last").GetComponent<Marker>());  // gone for look-ups at once
    EXPECT_EQ(names(At("Root").GetComponentsInChildren<Marker>()), (Names{"Root", "Leaf"}));
    // With its own Marker destroyed, Last no longer answers for itself and the walk reaches Root.
    EXPECT_EQ(At("Root/Last").GetComponentInParent<Marker>()->object().name(), "Root");
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPose) {
    struct Case {
        const char* name;
        Vec3 parentPos, parentEuler, parentScale;
    };
    // Each parent needs a different local position to hold the mover still. Under "moved" it is
    // (4-5, 5-0, 6+3) = (-1, 5, 9); under "scaled" it is (2, 2.5, 3). The last case combines a
    // turn with uneven scale.
    const Case cases[] = {
        {"moved", {5, 0, -3}, {0, 0, 0}, {1, 1, 1}},
        {"turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 2, 2}},
        {"all three", {1, 2, 3}, {30, 45, 10}, {2, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& mover = rt.activeScene()->CreateObject("Mover");
        mover.SetPosition({4, 5, 6});
        mover.SetRotation(Quat::Euler(10, 20, 30));
        SceneObject& parent = rt.activeScene()->CreateObject("Parent");
        parent.SetLocalPosition(c.parentPos);
        parent.SetLocalRotation(Quat::Euler(c.parentEuler));
        parent.SetLocalScale(c.parentScale);

        // The parent is posed before this call, because the local values are worked out from its
        // pose at the moment of the move.
        mover.SetParent(&parent);
        EXPECT_EQ(mover.parent(), &parent);
        ExpectNear(mover.position(), {4, 5, 6});
        ExpectSameRotation(mover.rotation(), Quat::Euler(10, 20, 30));
        mover.SetParent(nullptr);  // and back to the root
        ExpectNear(mover.position(), {4, 5, 6});
        // Without a parent, local and world position are the same thing, so a leftover offset from
        // the old parent would show here.
        ExpectNear(mover.localPosition(), {4, 5, 6});
        rt.Destroy(mover);
        rt.Destroy(parent);
    }
}

TEST_F(HierarchyTest, SetParentWithoutKeepingWorldKeepsTheLocalValues) {
    SceneObject& mover = At("Lone");
    mover.SetLocalPosition({1, 0, 0});
    At("Root").SetLocalPosition({0, 10, 0});
    // False leaves the local position alone, so the object jumps: local (1, 0, 0) under a root at
    // (0, 10, 0) gives world (1, 10, 0).
    mover.SetParent(&At("Root"), false);
    EXPECT_EQ(mover.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(mover.position(), (Vec3{1, 10, 0}));
    EXPECT_EQ(At("Root").child(2), &mover);  // appended after the existing children
}

TEST_F(HierarchyTest, SetParentRefusesCycles) {
    SceneObject& root = At("Root");
    SceneObject& leaf = At("Root/Mid/Leaf");
    // Would close the loop Root, Mid, Leaf, Root. Both refused calls must leave the tree as it
    // was, hence the checks on either end.
    root.SetParent(&leaf);
    root.SetParent(&root);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent()->name(), "Mid");
}

TEST_F(HierarchyTest, ActiveStateFollowsTheNewParent) {
    SceneObject& leaf = At("Root/Mid/Leaf");
    // Finds the Special through its base type. The reference stays usable because moving an object
    // keeps its components.
    Marker& m = *leaf.GetComponent<Marker>();
    SceneObject& off = At("Root/Mid/Off");
    leaf.SetParent(&off);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_EQ(m.disabled, 1);
    leaf.SetParent(&At("Lone"));
    EXPECT_TRUE(leaf.activeInHierarchy());
    // One call came from the load and the second from this move; the stay under Off accounts for
    // the single disable in between.
    EXPECT_EQ(m.enabled, 2);
    // The switched-off child moved under an active parent stays off: its own flag rules.
    off.SetParent(&At("Lone"));
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(HierarchyTest, SubtreeMovedUnderASurvivorSurvivesTheNextLoad) {
    SceneObject& keeper = rt.activeScene()->CreateObject("Keeper");
    rt.KeepAcrossLoads(keeper);
    // The handles are taken before the load, because afterwards the same paths lead to the freshly
    // built objects.
    Ref<SceneObject> mid = At("Root/Mid");
    Ref<SceneObject> leaf = At("Root/Mid/Leaf");
    mid->SetParent(&keeper);
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    ASSERT_TRUE(mid);
    ASSERT_TRUE(leaf);
    // Leaf was never moved or kept itself; it must have followed Mid into the persistent scene
    // along with the whole subtree.
    EXPECT_EQ(leaf->scene(), &rt.persistentScene());
    EXPECT_EQ(&leaf->runtime(), &rt);
    leaf->SetActive(false);  // reaches the runtime through its scene
    EXPECT_FALSE(leaf->activeInHierarchy());
}

}  // namespace
