// The poses drawn between fixed steps: a falling crate blended between its last two steps by the
// runtime's own fixed-step fraction, and the bodies that are drawn where their transforms say
// (asleep, moved by a script, kinematic).
#include <gtest/gtest.h>

#include <vector>

#include "tests/physics/physics_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct Interpolation : PhysicsFixture {
    struct Seen {
        SceneObject* object;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Seen> Visit(float alpha) {
        std::vector<Seen> out;
        World().ForEachInterpolatedBody(alpha, [&out](SceneObject& o, Vec3 p, Quat q) {
            out.push_back({&o, p, q});
        });
        return out;
    }
};

TEST_F(Interpolation, AFallingBodyIsDrawnBetweenItsLastTwoStepsByTheRuntimesFraction) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) { crate = &Crate(s, "Crate", {0, 50, 0}); });
    Steps(10);
    const float before = crate->position().y;
    Steps(1);
    const float after = crate->position().y;
    ASSERT_LT(after, before);
    struct Row {
        float alpha;
        float y;
    };
    const Row rows[] = {
        {0, before}, {0.5f, (before + after) / 2}, {1, after}, {-1, before}, {2, after}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.alpha);
        Vec3 p;
        Quat q;
        ASSERT_TRUE(World().InterpolatedPose(*crate, r.alpha, p, q));
        EXPECT_NEAR(p.y, r.y, 1e-4f);
        std::vector<Seen> seen = Visit(r.alpha);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].object, crate);
        EXPECT_EQ(seen[0].position, p);
    }
    // The world's fraction is the runtime's remainder, exactly, frame by frame.
    const double frames[] = {kStep * 0.25, kStep * 0.5, kStep * 0.5, kStep * 0.9};
    for (double dt : frames) {
        rt.RunFrame(dt);
        EXPECT_FLOAT_EQ(World().InterpolationAlpha(), static_cast<float>(rt.FixedStepAlpha()));
    }
    EXPECT_NEAR(World().InterpolationAlpha(), 0.15f, 1e-4f);  // 0.25 + 0.5 + 0.5 + 0.9 - 2 steps
    // Asking writes nothing into the transform: scripts keep the stepped pose.
    const Vec3 stepped = crate->position();
    Vec3 p;
    Quat q;
    World().InterpolatedPose(*crate, 0.3f, p, q);
    Visit(0.3f);
    EXPECT_EQ(crate->position(), stepped);
    EXPECT_NE(p, stepped);
}

TEST_F(Interpolation, BodiesAtRestMovedOrKinematicAreDrawnAtTheirTransforms) {
    SceneObject *sleeper = nullptr, *moved = nullptr, *lift = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        sleeper = &Crate(s, "Sleeper", {0, 0.5f, 0});
        moved = &Crate(s, "Moved", {5, 20, 0});
        lift = &Crate(s, "Lift", {-5, 2, 0});
        lift->GetComponent<RigidBody>()->SetKinematic(true);
    });
    Steps(3);
    sleeper->GetComponent<RigidBody>()->Sleep();
    Steps(2);
    ASSERT_TRUE(sleeper->GetComponent<RigidBody>()->isSleeping());
    // A script moves the falling crate and the kinematic lift after the step.
    moved->SetPosition({5, 30, 0});
    lift->SetPosition({-5, 3, 0});
    for (SceneObject* o : {sleeper, moved, lift}) {
        SCOPED_TRACE(o->name());
        Vec3 p;
        Quat q;
        ASSERT_TRUE(World().InterpolatedPose(*o, 0.5f, p, q));
        EXPECT_EQ(p, o->position());
        EXPECT_EQ(q, o->rotation());
    }
    // None of them is listed for drawing away from its transform.
    EXPECT_TRUE(Visit(0.5f).empty());
    // After the next step the moved crate blends again, from where the script put it.
    Steps(1);
    Vec3 p;
    Quat q;
    ASSERT_TRUE(World().InterpolatedPose(*moved, 0, p, q));
    EXPECT_EQ(p.y, 30);
    std::vector<Seen> seen = Visit(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].object, moved);
    SceneObject& stranger = rt.activeScene()->CreateObject("No body");
    EXPECT_FALSE(World().InterpolatedPose(stranger, 0.5f, p, q));
}

}  // namespace
