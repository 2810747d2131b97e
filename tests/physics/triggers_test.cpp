// Trigger enter/exit: once per collider pair, on every live script of both objects, also when
// objects are switched off, destroyed, or switched off from inside a callback.
#include <algorithm>

#include "tests/physics/physics_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct Triggers : PhysicsFixture {
    // A kinematic "car" with two colliders on child parts, moved along x by the test.
    SceneObject* car = nullptr;
    SceneObject& Car(Scene& s, Vec3 at) {
        car = &s.CreateObject("Car");
        car->SetPosition(at);
        car->AddComponent<RigidBody>().SetKinematic(true);
        SceneObject& body = car->AddChild("Body");
        body.AddComponent<BoxCollider>().SetSize({1, 1, 2});
        SceneObject& roof = car->AddChild("Roof");
        roof.SetLocalPosition({0, 1, 0});
        roof.AddComponent<BoxCollider>().SetSize({1, 0.5f, 1});
        return *car;
    }
    void DriveTo(float x, int steps = 1) {
        Vec3 from = car->position();
        for (int i = 1; i <= steps; ++i) {
            car->SetPosition(Lerp(from, Vec3{x, from.y, from.z}, float(i) / float(steps)));
            Steps(1);
        }
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
};

TEST_F(Triggers, FallingBallEntersAndLeavesOnceOnBothObjects) {
    Load([&](Scene& s) {
        Log(TriggerBox(s, "Zone", {0, 5, 0}, {4, 1, 4}));
        SceneObject& ball = s.CreateObject("Ball");
        ball.SetPosition({0, 8, 0});
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>().SetRadius(0.25f);
        Log(ball);
    });
    Steps(100);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone: enter Ball", "Ball: enter Zone",
                                                "Zone: exit Ball", "Ball: exit Zone"}));
}

// Overlap is the shapes', not their bounds': each pair of places is just inside and just outside
// a trigger along one separating direction, with the bounds overlapping at both. Box corners
// count rounded by the margin (4 cm), as in Bullet's own contacts.
TEST_F(Triggers, OverlapFollowsTheShapesOfTurnedBoxesAndSpheres) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        // A 2 m box turned 45 degrees, a plain 2 m box and a 1 m ball, far apart.
        TriggerBox(s, "Diamond", {0, 0, 0}, {2, 2, 2}).SetRotation(Quat::Euler(0, 45, 0));
        TriggerBox(s, "Square", {20, 0, 0}, {2, 2, 2});
        SceneObject& ball = s.CreateObject("Ball");
        ball.SetPosition({40, 0, 0});
        auto& sphere = ball.AddComponent<SphereCollider>();
        sphere.SetRadius(1);
        sphere.SetTrigger(true);
        crate = &Crate(s, "Crate", {0, 30, 0});
        crate->GetComponent<RigidBody>()->SetKinematic(true);
    });
    const struct {
        Vec3 at;
        float turn;  // degrees about y
        size_t overlaps;
    } table[] = {
        {{1.1f, 0, 1.1f}, 0, 1},     {{1.25f, 0, 1.25f}, 0, 0},    // across the diamond's face
        {{1.17f, 0, 1.17f}, 0, 1},   {{1.2f, 0, 1.2f}, 0, 0},      // the crate's rounded corner
        {{21.2f, 0, 1.2f}, 45, 1},   {{21.6f, 0, 1.6f}, 45, 0},    // across the turned crate's face
        {{41.15f, 0, 1.15f}, 0, 1},  {{41.25f, 0, 1.25f}, 0, 0},   // past the ball's surface
        {{21.45f, 0.9f, 0}, 0, 1},   {{21.55f, 0.9f, 0}, 0, 0},    // plain faces
    };
    for (const auto& row : table) {
        crate->SetPosition(row.at);
        crate->SetRotation(Quat::Euler(0, row.turn, 0));
        Steps(1);
        EXPECT_EQ(World().overlapCount(), row.overlaps) << row.at.x << ", " << row.at.z;
    }
}

TEST_F(Triggers, EachColliderOfABodyEntersOnItsOwnAndTheBodyObjectHearsEach) {
    Load([&](Scene& s) {
        Log(TriggerBox(s, "Gate", {0, 0, 0}, {1, 4, 1}));
        Log(Car(s, {-5, 0, 0}));
        Log(*car->FindChild("Body"));
    });
    Steps(1);
    EXPECT_TRUE(Take().empty());
    DriveTo(0, 10);
    auto in = Take();
    EXPECT_EQ(Count(in, "Gate: enter Body"), 1);
    EXPECT_EQ(Count(in, "Gate: enter Roof"), 1);
    EXPECT_EQ(Count(in, "Body: enter Gate"), 1);
    EXPECT_EQ(Count(in, "Car: enter Gate"), 2);  // once per collider of the car
    EXPECT_EQ(in.size(), 5u);
    DriveTo(0.2f, 3);  // moving about inside changes nothing
    EXPECT_TRUE(Take().empty());
    DriveTo(6, 10);
    auto out = Take();
    EXPECT_EQ(Count(out, "Gate: exit Body"), 1);
    EXPECT_EQ(Count(out, "Gate: exit Roof"), 1);
    EXPECT_EQ(Count(out, "Car: exit Gate"), 2);
    EXPECT_EQ(out.size(), 5u);
}

TEST_F(Triggers, SwitchingTheCarOffInsideEndsItsOverlapsOnceAndOnAgainReenters) {
    Load([&](Scene& s) {
        Log(TriggerBox(s, "Bay", {0, 0, 0}, {6, 4, 6}));
        Log(Car(s, {0, 0, 0}));
    });
    Steps(2);
    EXPECT_EQ(Count(Take(), "Bay: enter Body"), 1);
    car->SetActive(false);
    // Delivered at once, to the scripts still live: the bay's, not the switched-off car's.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Bay: exit Body", "Bay: exit Roof"}));
    Steps(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(World().overlapCount(), 0u);
    car->SetActive(true);
    Steps(2);
    auto again = Take();
    EXPECT_EQ(Count(again, "Bay: enter Body"), 1);
    EXPECT_EQ(Count(again, "Car: enter Bay"), 2);
}

TEST_F(Triggers, DestroyingTheTriggerSendsExitsToTheCar) {
    SceneObject* zone = nullptr;
    Load([&](Scene& s) {
        zone = &TriggerBox(s, "Zone", {0, 0, 0}, {6, 4, 6});
        Log(Car(s, {0, 0, 0}));
    });
    Steps(2);
    Take();
    rt.Destroy(*zone);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Car: exit Zone", "Car: exit Zone"}));
    Steps(3);
    EXPECT_TRUE(Take().empty());
}

// Switches off the parent of what enters, as a finish line does.
class HideParentOnEnter : public Component {
public:
    static constexpr std::string_view kTypeName = "HideParentOnEnter";
    int enters = 0, exits = 0;
    void TriggerEnter(Collider& other) override {
        ++enters;
        if (SceneObject* p = other.object().parent()) p->SetActive(false);
    }
    void TriggerExit(Collider&) override { ++exits; }
};

TEST_F(Triggers, SwitchingTheOtherOffFromInsideEnterIsSafeAndBalanced) {
    HideParentOnEnter* finish = nullptr;
    Load([&](Scene& s) {
        finish = &TriggerBox(s, "Finish", {0, 0, 0}, {1, 4, 1}).AddComponent<HideParentOnEnter>();
        Car(s, {-5, 0, 0});
    });
    DriveTo(0, 10);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(finish->enters, finish->exits);
    EXPECT_GE(finish->enters, 1);
    EXPECT_EQ(World().overlapCount(), 0u);
}

TEST_F(Triggers, TriggersIgnoreScenery) {
    Load([&](Scene& s) {
        Log(TriggerBox(s, "Zone", {0, 0, 0}, {4, 4, 4}));
        Log(Ground(s));
    });
    Steps(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers, ATriggerRidingOnABodyFindsOtherBodiesButNotItsOwn) {
    Load([&](Scene& s) {
        Car(s, {-5, 0, 0});
        SceneObject& sensor = car->AddChild("Sensor");
        auto& box = sensor.AddComponent<BoxCollider>();
        box.SetSize({1, 1, 1});
        box.SetTrigger(true);
        Log(sensor);
        Crate(s, "Crate", {0, 0, 0}).GetComponent<RigidBody>()->SetKinematic(true);
    });
    Steps(2);
    EXPECT_TRUE(Take().empty());
    DriveTo(0, 10);
    auto in = Take();
    EXPECT_EQ(Count(in, "Sensor: enter Crate"), 1);
    EXPECT_EQ(Count(in, "Sensor: enter Body"), 0);
}

TEST_F(Triggers, DisabledScriptsHearNothing) {
    ContactLog* log = nullptr;
    Load([&](Scene& s) {
        log = &Log(TriggerBox(s, "Zone", {0, 0, 0}, {6, 4, 6}));
        Car(s, {-8, 0, 0});
    });
    log->SetEnabled(false);
    DriveTo(0, 5);
    EXPECT_TRUE(Take().empty());
    log->SetEnabled(true);
    DriveTo(8, 5);
    EXPECT_EQ(Count(Take(), "Zone: exit Body"), 1);
}

}  // namespace
