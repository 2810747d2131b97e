// The same scene stepped twice from scratch ends in exactly the same place.
#include <cstring>

#include "tests/physics/physics_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

std::vector<float> RunPile() {
    // A test fixture is abstract until TestBody is defined; the empty one lets each call build its
    // own fixture.
    struct Run : PhysicsFixture {
        void TestBody() override {}
    } run;
    std::vector<SceneObject*> crates;
    run.Load([&](Scene& s) {
        run.Ground(s);
        for (int i = 0; i < 12; ++i) {
            // Small sideways offsets make the crates topple onto each other: crate 5 starts at
            // (0.6, 6.5, 0.2), turned by (35, 65, 0).
            SceneObject& c =
                run.Crate(s, "Crate" + std::to_string(i),
                          {0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
            c.SetRotation(Quat::Euler(float(7 * i), float(13 * i), 0));
            crates.push_back(&c);
        }
    });
    run.Steps(300);
    std::vector<float> out;
    for (SceneObject* c : crates) {
        Vec3 p = c->position();
        Quat q = c->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(Determinism, TwoRunsOfATumblingPileEndBitForBitTheSame) {
    std::vector<float> a = RunPile(), b = RunPile();
    // Must hold first, since memcmp reads a.size() floats from both.
    ASSERT_EQ(a.size(), b.size());
    // Bytes, not a tolerance: even 0 against -0 would fail.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
