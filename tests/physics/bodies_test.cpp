// Rigid bodies: gravity, resting on scenery, the kinematic flag, teleports, compound shapes,
// sleeping, the fixed step and the time scale.
#include <cmath>
#include <vector>

#include "engine/assets/asset_data.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_provider.h"
#include "tests/physics/physics_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct Bodies : PhysicsFixture {
    // A crate standing on the ground, sent to sleep after two steps.
    SceneObject& SleepingCrate() {
        SceneObject* crate = nullptr;
        Load([&](Scene& s) {
            Ground(s);
            crate = &Crate(s, "Crate", {0, 0.5f, 0});
        });
        Steps(2);
        crate->GetComponent<RigidBody>()->Sleep();
        return *crate;
    }
};

// Lifts its object 2 m at its `liftAt`-th fixed step, and from then on casts a ray down onto it
// from 5 m up at each step.
class LiftAndLook : public Component {
public:
    static constexpr std::string_view kTypeName = "LiftAndLook";
    int liftAt = 0, seen = 0;
    std::vector<float> heights;  // the ground's top as each step's ray found it, after the lift
    void FixedStep() override {
        if (++seen == liftAt) object().SetPosition(object().position() + Vec3{0, 2, 0});
        if (seen <= liftAt) return;
        RaycastHit hit;
        if (PhysicsWorld::Of(*object().scene()).Raycast({0, 5, 0}, {0, -1, 0}, 10, hit))
            heights.push_back(hit.point.y);
    }
};

TEST_F(Bodies, CrateFallsAndRestsOnGround) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        crate = &Crate(s, "Crate", {0, 3, 0});
    });
    Steps(10);  // 0.2 s of free fall: about g t^2 / 2 down, g t fast
    EXPECT_NEAR(crate->position().y, 3.0f - 0.196f, 0.02f);
    EXPECT_NEAR(crate->GetComponent<RigidBody>()->velocity().y, -1.962f, 0.01f);
    Steps(150);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->GetComponent<RigidBody>()->velocity().Length(), 0.0f, 0.05f);
}

TEST_F(Bodies, KinematicFlagFreezesAtOnceAndReleasesAtRest) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        crate = &Crate(s, "Crate", {0, 10, 0});
    });
    Steps(20);
    auto& rb = *crate->GetComponent<RigidBody>();
    rb.SetVelocity({3, rb.velocity().y, 0});
    ASSERT_GT(rb.velocity().Length(), 1.0f);
    rb.SetKinematic(true);
    EXPECT_EQ(rb.velocity().Length(), 0.0f);  // at once, not at the next step
    Vec3 held = crate->position();
    Steps(30);
    EXPECT_EQ(crate->position(), held);
    EXPECT_EQ(rb.velocity().Length(), 0.0f);
    rb.SetKinematic(false);
    Steps(1);
    EXPECT_LT(rb.velocity().y, 0.0f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-4f);  // handed back at rest
}

TEST_F(Bodies, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    SceneObject *pusher = nullptr, *crate = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        pusher = &Crate(s, "Pusher", {-3, 0.5f, 0});
        pusher->GetComponent<RigidBody>()->SetKinematic(true);
        crate = &Crate(s, "Crate", {0, 0.5f, 0});
    });
    for (int i = 0; i < 60; ++i) {
        pusher->SetPosition(pusher->position() + Vec3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->position().x, 0.8f);
}

TEST_F(Bodies, MovingTheObjectTeleportsTheBodyKeepingItsVelocity) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) { crate = &Crate(s, "Crate", {0, 50, 0}); });
    Steps(10);
    float vy = crate->GetComponent<RigidBody>()->velocity().y;
    crate->SetPosition({5, 100, 2});
    Steps(1);
    EXPECT_NEAR(crate->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(crate->position().y, 100.0f + (vy - 9.81f * 0.02f) * 0.02f, 0.01f);
}

TEST_F(Bodies, ChildCollidersMakeOneCompoundShapeWithItsCentreOfMass) {
    SceneObject* body = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        body = &s.CreateObject("Cart");
        body->SetPosition({0, 2, 0});
        body->AddComponent<RigidBody>().SetCenterOfMass({0, -0.4f, 0});
        // Declared after the body on purpose: placement must not depend on enable order.
        SceneObject& low = body->AddChild("Low");
        low.SetLocalPosition({0, -0.75f, 0});
        low.AddComponent<BoxCollider>().SetSize({2, 0.5f, 2});
        SceneObject& high = body->AddChild("High");
        high.SetLocalPosition({0, 0.5f, 0});
        high.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    });
    Steps(120);
    // The lowest face of the compound (0.75 + 0.25 below the origin) rests on the ground.
    EXPECT_NEAR(body->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(body->GetComponent<RigidBody>()->worldCenterOfMass().y, 0.6f, 0.03f);
    EXPECT_LT(AngleBetween(body->rotation(), Quat::Identity()), 1.0f);
    EXPECT_EQ(World().bodyCount(), 1u);
    EXPECT_EQ(World().colliderCount(), 3u);
}

TEST_F(Bodies, ColliderWithoutBodyIsStaticAndMeshGroundCarries) {
    MeshData quad;
    quad.vertices = {{{-10, 0, -10}, {0, 1, 0}, {}},
                     {{10, 0, -10}, {0, 1, 0}, {}},
                     {{10, 0, 10}, {0, 1, 0}, {}},
                     {{-10, 0, 10}, {0, 1, 0}, {}}};
    quad.indices = {0, 2, 1, 0, 3, 2};
    SceneObject *ball = nullptr, *ground = nullptr;
    Load([&](Scene& s) {
        ground = &s.CreateObject("Ramp");
        ground->AddComponent<MeshCollider>().SetMeshData(&quad);
        ball = &s.CreateObject("Ball");
        ball->SetPosition({1, 2, 1});
        ball->AddComponent<RigidBody>();
        ball->AddComponent<SphereCollider>().SetRadius(0.5f);
    });
    Steps(100);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f);
    EXPECT_EQ(ground->position(), Vec3{});
}

TEST_F(Bodies, MeshColliderByNameComesFromTheProviderAndAMissingOneIsLogged) {
    MeshData quad;
    quad.vertices = {{{-10, 0, -10}, {}, {}}, {{10, 0, -10}, {}, {}}, {{10, 0, 10}, {}, {}}};
    quad.indices = {0, 2, 1};
    rt.GetService<MeshProvider>().Set(
        [&](std::string_view n) { return n == "ramp" ? &quad : nullptr; });
    auto sink = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(sink);
    Load([&](Scene& s) {
        s.CreateObject("Ramp").AddComponent<MeshCollider>().SetMesh(MeshName{"ramp"});
        s.CreateObject("Hole").AddComponent<MeshCollider>().SetMesh(MeshName{"nothing"});
    });
    Steps(1);
    RaycastHit hit;
    EXPECT_TRUE(World().Raycast({5, 3, -5}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.object->name(), "Ramp");
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("\"Hole\""), std::string::npos);
}

TEST_F(Bodies, NoStepWhileTimeScaleIsZeroAndStepFollowsTheFixedStep) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) { crate = &Crate(s, "Crate", {0, 50, 0}); });
    Steps(5);
    uint64_t steps = World().stepCount();
    Vec3 p = crate->position();
    rt.SetTimeScale(0);
    Steps(10);
    EXPECT_EQ(World().stepCount(), steps);
    EXPECT_EQ(crate->position(), p);
    rt.SetTimeScale(1);
    rt.SetFixedDeltaTime(0.001f);
    Steps(1);
    EXPECT_NEAR(static_cast<double>(World().stepCount() - steps), 20.0, 1.0);
}

TEST_F(Bodies, SleepAndWake) {
    SceneObject* crate = &SleepingCrate();
    auto& rb = *crate->GetComponent<RigidBody>();
    EXPECT_TRUE(rb.isSleeping());
    rb.AddImpulse({0, 5, 0});
    EXPECT_FALSE(rb.isSleeping());
    Steps(5);
    EXPECT_GT(crate->position().y, 0.6f);
    rb.SetSleepingAllowed(false);
    rb.Sleep();
    EXPECT_FALSE(rb.isSleeping());
}

// A body asleep has its transform left alone by the steps, yet a script's move of it still
// reaches the body, which wakes and falls from there.
TEST_F(Bodies, ASleepingBodyKeepsItsTransformAndFollowsAScriptsMove) {
    SceneObject* crate = &SleepingCrate();
    auto& rb = *crate->GetComponent<RigidBody>();
    Steps(1);
    const Vec3 rest = crate->position();
    Steps(5);
    EXPECT_EQ(crate->position(), rest);
    EXPECT_TRUE(rb.isSleeping());
    crate->SetPosition({3, 4, 0});
    Steps(10);
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_NEAR(crate->position().x, 3, 1e-3);
    EXPECT_LT(crate->position().y, 4);
}

// Four fixed steps a frame: scenery that a script moves between two of them, with nothing else
// moving, is where the very next step puts it.
TEST_F(Bodies, SceneryMovedBetweenTheStepsOfOneFrameIsWhereTheNextStepFindsIt) {
    rt.SetFixedDeltaTime(0.005f);
    LiftAndLook* ground = nullptr;
    Load([&](Scene& s) {
        ground = &Ground(s).AddComponent<LiftAndLook>();
        ground->liftAt = 10;
    });
    Steps(5);
    ASSERT_GE(ground->heights.size(), 5u);
    for (float y : ground->heights) EXPECT_NEAR(y, 2, 1e-4f);
}

// Moving an object with no collider of its own moves the colliders below it: those it had from
// the start and one put under it later.
TEST_F(Bodies, CollidersFollowAParentThatAScriptMoves) {
    SceneObject *shelf = nullptr, *stand = nullptr, *block = nullptr;
    Load([&](Scene& s) {
        shelf = &s.CreateObject("Shelf");
        shelf->AddChild("Board").AddComponent<BoxCollider>();
        stand = &s.CreateObject("Stand");
        block = &s.CreateObject("Block");
        block->AddComponent<BoxCollider>();
    });
    Steps(1);
    block->SetParent(stand);
    Steps(1);
    RaycastHit hit;
    // One at a time: nothing else moving makes the step look.
    for (auto [moved, x] : {std::pair{stand, -5.0f}, std::pair{shelf, 5.0f}}) {
        moved->SetPosition({x, 0, 0});
        Steps(1);
        ASSERT_TRUE(World().Raycast({x, 5, 0}, {0, -1, 0}, 10, hit)) << x;
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    }
    EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}

TEST_F(Bodies, SwitchingTheObjectOffTakesTheBodyOutAndOnPutsItBack) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        crate = &Crate(s, "Crate", {0, 5, 0});
    });
    Steps(5);
    crate->SetActive(false);
    EXPECT_EQ(World().bodyCount(), 0u);
    Vec3 p = crate->position();
    Steps(10);
    EXPECT_EQ(crate->position(), p);
    crate->SetActive(true);
    Steps(150);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
    EXPECT_EQ(World().bodyCount(), 1u);
}

TEST_F(Bodies, QueriesSeeSolidsNotTriggersAndCanSkipABody) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        Ground(s);
        TriggerBox(s, "Zone", {0, 3, 0}, {4, 2, 4});
        crate = &Crate(s, "Crate", {0, 0.5f, 0});
    });
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, crate);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
    EXPECT_EQ(hit.body, crate->GetComponent<RigidBody>());
    ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, PhysicsLayer::kSolid,
                                crate->GetComponent<RigidBody>()));
    EXPECT_EQ(hit.object->name(), "Ground");
    EXPECT_EQ(hit.body, nullptr);
    ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, PhysicsLayer::kTrigger));
    EXPECT_EQ(hit.object->name(), "Zone");
    ASSERT_TRUE(World().SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 0.05f);
    EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, 1, 0}, 20, hit));
}

TEST_F(Bodies, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) { crate = &Crate(s, "Crate", {0, 50, 0}); });
    Steps(10);
    float before = crate->position().y;
    Steps(1);
    float after = crate->position().y;
    Vec3 p;
    Quat q;
    ASSERT_TRUE(World().InterpolatedPose(*crate, 0.5f, p, q));
    EXPECT_NEAR(p.y, (before + after) * 0.5f, 1e-4f);
    ASSERT_TRUE(World().InterpolatedPose(*crate, 1.0f, p, q));
    EXPECT_EQ(p.y, after);
    rt.RunFrame(kStep * 0.5);  // half a step: no step, alpha about one half
    EXPECT_NEAR(World().InterpolationAlpha(), 0.5f, 0.01f);
}

}  // namespace
