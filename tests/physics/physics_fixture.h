/*
 * Builds a scene from a function, runs it in whole fixed steps and gathers what its contact
 * callbacks report as text. Load registers the build function and loads the scene, so it comes
 * before World, which looks up the physics world of the active scene. Log ties a ContactLog to the
 * fixture's shared lines, Steps moves the simulation on, and Take hands over the lines so far and
 * leaves the list empty for the next phase of a test.
 */
#pragma once
// A runtime with one code-built scene, stepped one fixed step (0.02 s) per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"

namespace parkade::test {

// Writes every contact callback it gets as "<object>: enter <other collider's object>".
class ContactLog : public Component {
public:
    static constexpr std::string_view kTypeName = "ContactLog";
    // Not owned. Stays null until PhysicsFixture::Log sets it, and Say drops its text while it is
    // null.
    std::vector<std::string>* lines = nullptr;
    void TriggerEnter(Collider& other) override { Say("enter " + other.object().name()); }
    void TriggerExit(Collider& other) override { Say("exit " + other.object().name()); }
    void CollisionEnter(const Collision& c) override {
        // The other object may be null in a collision; that is logged as "?" in place of its name
        // and tag.
        Say("hit " + (c.other ? c.other->name() + "/" + c.other->tag() : std::string("?")));
    }
    void Say(const std::string& s) {
        if (lines) lines->push_back(object().name() + ": " + s);
    }
};

struct PhysicsFixture : ::testing::Test {
    // Before the runtime: scripts still hear exits while the runtime tears its scene down.
    std::vector<std::string> lines;
    Runtime rt;
    static constexpr double kStep = 0.02;

    PhysicsFixture() { rt.SetFixedDeltaTime(static_cast<float>(kStep)); }

    // Tests use the pointers their build function filled in as soon as this returns.
    Scene& Load(std::function<void(Scene&)> build) {
        rt.scenes().Add("Test", BuiltScene(std::move(build)));
        EXPECT_TRUE(rt.LoadSceneNow("Test"));
        return *rt.activeScene();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(kStep);
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    PhysicsWorld& World() { return PhysicsWorld::Of(*rt.activeScene()); }

    SceneObject& Ground(Scene& s, Vec3 size = {40, 1, 40}) {
        SceneObject& g = s.CreateObject("Ground");
        // With the default height of 1 the top face lies at -0.5 + 1 / 2 = 0, so a crate's height
        // is measured from y = 0. A size of another height moves the top: 2 puts it at 0.5.
        g.SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize(size);
        return g;
    }
    SceneObject& Crate(Scene& s, std::string name, Vec3 at, float mass = 1) {
        SceneObject& o = s.CreateObject(std::move(name));
        o.SetPosition(at);
        o.AddComponent<RigidBody>().SetMass(mass);
        o.AddComponent<BoxCollider>();
        return o;
    }
    SceneObject& TriggerBox(Scene& s, std::string name, Vec3 at, Vec3 size) {
        SceneObject& o = s.CreateObject(std::move(name));
        o.SetPosition(at);
        auto& b = o.AddComponent<BoxCollider>();
        b.SetSize(size);
        b.SetTrigger(true);
        return o;
    }
    ContactLog& Log(SceneObject& o) {
        auto& l = o.AddComponent<ContactLog>();
        l.lines = &lines;
        return l;
    }
};

}  // namespace parkade::test
