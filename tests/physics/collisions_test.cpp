// Collision-enter: once per touching pair of bodies (or body and scenery), to both sides, with
// the other side's object (the body's object when there is a body).
#include "tests/physics/physics_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct Collisions : PhysicsFixture {};

TEST_F(Collisions, ABallLandingOnATaggedHurdleReachesBothScripts) {
    Load([&](Scene& s) {
        SceneObject& hurdle = Ground(s, {4, 1, 4});
        hurdle.SetName("Cone");
        hurdle.SetTag("Hurdle");
        Log(hurdle);
        SceneObject& ball = s.CreateObject("Ball");
        ball.SetTag("Player");
        ball.SetPosition({0, 2, 0});
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>();
        Log(ball);
    });
    Steps(120);  // lands, maybe bounces a little, comes to rest: one contact
    EXPECT_EQ(Take(), (std::vector<std::string>{"Cone: hit Ball/Player", "Ball: hit Cone/Hurdle"}));
}

class ImpactProbe : public Component {
public:
    static constexpr std::string_view kTypeName = "ImpactProbe";
    Collision last;
    int count = 0;
    void CollisionEnter(const Collision& c) override {
        last = c;
        ++count;
    }
};

TEST_F(Collisions, ContactCarriesTheBodyObjectPointNormalAndSpeed) {
    ImpactProbe* probe = nullptr;
    SceneObject* wall = nullptr;
    Load([&](Scene& s) {
        // The wall is a body whose collider sits on a child: scripts get the body's object.
        wall = &s.CreateObject("Wall");
        wall->SetTag("Hurdle");
        wall->SetPosition({3, 1, 0});
        wall->AddComponent<RigidBody>().SetKinematic(true);
        wall->AddChild("Panel").AddComponent<BoxCollider>().SetSize({0.5f, 2, 4});
        SceneObject& cart = Crate(s, "Cart", {0, 0.5f, 0}, 100);
        cart.GetComponent<RigidBody>()->SetUseGravity(false);
        probe = &cart.AddComponent<ImpactProbe>();
    });
    probe->GetComponent<RigidBody>()->SetVelocity({6, 0, 0});
    Steps(30);
    ASSERT_EQ(probe->count, 1);
    EXPECT_EQ(probe->last.other.get(), wall);
    EXPECT_NEAR(probe->last.point.x, 2.75f, 0.1f);
    EXPECT_NEAR(probe->last.normal.x, -1.0f, 0.05f);  // from the wall towards the cart
    EXPECT_NEAR(probe->last.relativeSpeed, 6.0f, 0.5f);
}

}  // namespace
