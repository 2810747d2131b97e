// Transforms: world values derived through nested parents with rotation and scale, and world
// setters that write the right local values.
#include <gtest/gtest.h>

#include "tests/core/runtime_fixture.h"
#include "tests/math/expect_near.h"

using namespace parkade;
using parkade::testing::ExpectNear;
using parkade::testing::RuntimeFixture;

namespace {

// A at (10, 0, 0), turned 90 degrees to the right (its forward is world +x), scale 2
//   B at local (1, 0, 0)
//     C at local (0, 0, 1), pitched 90 degrees down, scale 0.5
struct TransformTest : RuntimeFixture {
    SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    TransformTest() {
        Load([this](Scene& s) {
            a = &s.CreateObject("A");
            a->SetLocalPosition({10, 0, 0});
            a->SetLocalRotation(Quat::Euler(0, 90, 0));
            a->SetLocalScale({2, 2, 2});
            b = &a->AddChild("B");
            b->SetLocalPosition({1, 0, 0});
            c = &b->AddChild("C");
            c->SetLocalPosition({0, 0, 1});
            c->SetLocalRotation(Quat::Euler(90, 0, 0));
            c->SetLocalScale({0.5f, 0.5f, 0.5f});
        });
    }
};

TEST_F(TransformTest, WorldValuesComeThroughEveryParent) {
    struct Case {
        const char* name;
        SceneObject* TransformTest::*object;
        Vec3 position, forward, up;
    };
    const Case cases[] = {
        // A's local right (+x) is world -z, scaled by 2.
        {"A", &TransformTest::a, {10, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"B", &TransformTest::b, {10, 0, -2}, {1, 0, 0}, {0, 1, 0}},
        // C: (1, 0, 1) in A's space, so 2 along A's right and 2 along A's forward.
        {"C", &TransformTest::c, {12, 0, -2}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        SceneObject& o = *(this->*t.object);
        ExpectNear(o.position(), t.position);
        ExpectNear(o.forward(), t.forward);
        ExpectNear(o.up(), t.up);
        ExpectNear(o.TransformPoint({}), t.position);
    }
    // A point one unit along C's own forward: C's scale halves it, A's doubles it.
    ExpectNear(c->TransformPoint({0, 0, 1}), {12, -1, -2});
    ExpectNear(c->InverseTransformPoint({12, -1, -2}), {0, 0, 1});
    // Undoing each level in turn finds the same points, also under a squashed parent (whose
    // composed matrix shears C).
    ExpectNear(c->UndoTransforms({12, -1, -2}), {0, 0, 1});
    a->SetLocalScale({2, 0.5f, 3});
    for (Vec3 p : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 7}})
        ExpectNear(c->UndoTransforms(p), c->InverseTransformPoint(p));
    a->SetLocalScale({2, 2, 2});
    ExpectNear(c->eulerAngles(), {90, 90, 0}, 0.05f);
}

TEST_F(TransformTest, WorldSettersWriteTheMatchingLocalValues) {
    c->SetPosition({0, 5, 0});
    ExpectNear(c->position(), {0, 5, 0});
    // Back through A: offset (-10, 5, 0) from it, turned back and halved is (0, 2.5, -5); then
    // less B's (1, 0, 0).
    ExpectNear(c->localPosition(), {-1, 2.5f, -5});
    c->SetRotation(Quat::Identity());
    ExpectNear(c->forward(), {0, 0, 1});
    ExpectNear(c->localRotation() * Vec3::Forward(), {-1, 0, 0});  // A's turn undone
    // Moving a parent carries the child; the child's local values stay.
    Vec3 local = c->localPosition();
    a->SetPosition({0, 0, 0});
    ExpectNear(c->position(), {-10, 5, 0});
    EXPECT_EQ(c->localPosition(), local);
}

TEST_F(TransformTest, EveryChangeBumpsTheObjectsVersion) {
    uint32_t v = b->transformVersion();
    b->SetLocalPosition({2, 0, 0});
    b->SetRotation(Quat::Euler(0, 10, 0));
    b->SetLocalScale({1, 2, 1});
    EXPECT_EQ(b->transformVersion(), v + 3);
    uint32_t cv = c->transformVersion();
    a->SetLocalPosition({0, 0, 0});  // a parent's move is not the child's change
    EXPECT_EQ(c->transformVersion(), cv);
}

}  // namespace
