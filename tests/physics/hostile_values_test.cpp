// Body and collider values a scene file or the driver can give that no simulation can take: each
// is kept to a range that simulates, so nothing in the world turns to NaN or is flung away.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tests/physics/physics_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct HostilePhysicsValues : PhysicsFixture {};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each case builds one body at (0, 2, 0) beside an ordinary crate, both over the ground.
TEST_F(HostilePhysicsValues, OutOfRangeSettingsStillSimulate) {
    constexpr float kHuge = 3.4e38f;
    auto box = [](SceneObject& o) -> BoxCollider& { return o.AddComponent<BoxCollider>(); };
    auto body = [](SceneObject& o) -> RigidBody& { return *o.GetComponent<RigidBody>(); };
    const std::vector<std::pair<const char*, std::function<void(SceneObject&)>>> cases = {
        {"zero mass", [&](SceneObject& o) { box(o); body(o).SetMass(0); }},
        {"huge mass", [&](SceneObject& o) { box(o); body(o).SetMass(kHuge); }},
        {"huge drag", [&](SceneObject& o) { box(o); body(o).SetDrag(kHuge); }},
        {"far centre of mass",
         [&](SceneObject& o) { box(o); body(o).SetCenterOfMass({kHuge, 0, -kHuge}); }},
        {"far collider centre", [&](SceneObject& o) { box(o).SetCenter({0, kHuge, 0}); }},
        {"huge box", [&](SceneObject& o) { box(o).SetSize({kHuge, 1, kHuge}); }},
        {"inside-out box", [&](SceneObject& o) { box(o).SetSize({-1, -kHuge, -1}); }},
        {"huge scale", [&](SceneObject& o) { box(o); o.SetLocalScale({kHuge, kHuge, kHuge}); }},
        {"negative scale", [&](SceneObject& o) { box(o); o.SetLocalScale({-2, -kHuge, 1}); }},
        {"huge sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(kHuge); }},
        {"huge capsule",
         [](SceneObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(-kHuge);
             c.SetHeight(kHuge);
         }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        SceneObject *odd = nullptr, *other = nullptr;
        Load([&](Scene& s) {
            Ground(s);
            odd = &s.CreateObject("Odd");
            odd->SetPosition({0, 2, 0});
            odd->AddComponent<RigidBody>();
            spoil(*odd);
            other = &Crate(s, "Other", {3, 2, 0});
        });
        Steps(100);
        EXPECT_TRUE(Finite(odd->position())) << odd->position().x;
        EXPECT_TRUE(Finite(odd->GetComponent<RigidBody>()->velocity()));
        EXPECT_TRUE(Finite(other->position()));
        EXPECT_LT(other->GetComponent<RigidBody>()->velocity().Length(), 100.0f);
    }
}

}  // namespace
