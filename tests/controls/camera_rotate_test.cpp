// The orbit camera on a built scene: the worked example at the defaults, still and reversed
// orbits, a target that moves, and no target at all.
#include <gtest/gtest.h>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "game/controls/camera_rotate.h"

namespace parkade {
namespace {

// 1/64 s is exact in binary, so 72 frames are exactly 1.125 s and the angle sums exactly.
constexpr double kFrame = 1.0 / 64;

class CameraRotateTest : public ::testing::Test {
protected:
    Runtime rt;
    SceneObject* target = nullptr;
    SceneObject* camera = nullptr;
    CameraRotate* orbit = nullptr;

    explicit CameraRotateTest(bool withTarget = true) {
        rt.scenes().Add("Orbit", BuiltScene([this, withTarget](Scene& s) {
                            target = &s.CreateObject("Car");
                            camera = &s.CreateObject("Camera");
                            camera->SetPosition({5, 5, 5});
                            orbit = &camera->AddComponent<CameraRotate>();
                            if (withTarget) orbit->TargetLookAt = Ref<SceneObject>(*target);
                        }));
        EXPECT_TRUE(rt.LoadSceneNow("Orbit"));
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.RunFrame(kFrame);
    }
    void ExpectLooksAtTarget() const {
        const Vec3 to = (target->position() - camera->position()).Normalized();
        const Vec3 f = camera->forward();
        EXPECT_NEAR(f.x, to.x, 1e-4);
        EXPECT_NEAR(f.y, to.y, 1e-4);
        EXPECT_NEAR(f.z, to.z, 1e-4);
        EXPECT_GT(camera->up().y, 0);  // world up stays up
    }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraRotateTest, AfterOneAndAnEighthSecondsAtTheDefaultsItIsAQuarterRoundOnTheLeft) {
    Run(1);
    // It starts from the world origin, not from where the camera stood.
    EXPECT_LT(camera->position().Length(), 8);
    Run(71);
    EXPECT_FLOAT_EQ(orbit->orbitAngle(), 90);
    ExpectNear(orbit->orbitPoint(), {-16.38f, 11.47f, 0}, 0.01f);
    ExpectLooksAtTarget();
    // A full circle takes 4.5 s; the angle is never wrapped.
    Run(288);
    EXPECT_FLOAT_EQ(orbit->orbitAngle(), 450);
    ExpectNear(orbit->orbitPoint(), {-16.38f, 11.47f, 0}, 0.01f);
}

TEST_F(CameraRotateTest, AtSpeedZeroItRestsBehindTheTargetAndFollowsItWithALag) {
    orbit->speed = 0;
    Run(64);
    ExpectNear(camera->position(), {0, 11.47f, -16.38f}, 0.01f);
    ExpectLooksAtTarget();
    target->SetPosition({10, 0, 4});
    Run(1);
    // Horizontal smoothing (0.05 s) is quicker than vertical (0.1 s), and the view turns at once.
    EXPECT_GT(camera->position().x, 1);
    EXPECT_LT(camera->position().x, 9);
    ExpectLooksAtTarget();
    target->SetPosition({10, 6, 4});
    Run(3);
    EXPECT_LT(camera->position().y - 11.47f, 6 * 0.5f);
    Run(64);
    ExpectNear(camera->position(), {10, 17.47f, 4 - 16.38f}, 0.01f);
    ExpectLooksAtTarget();
}

TEST_F(CameraRotateTest, ANegativeSpeedCirclesTheOtherWay) {
    orbit->speed = -80;
    Run(72);
    EXPECT_FLOAT_EQ(orbit->orbitAngle(), -90);
    ExpectNear(orbit->orbitPoint(), {16.38f, 11.47f, 0}, 0.01f);
}

class CameraRotateWithoutTarget : public CameraRotateTest {
protected:
    CameraRotateWithoutTarget() : CameraRotateTest(false) {}
};

TEST_F(CameraRotateWithoutTarget, DoesNothingUntilATargetIsSetThenOrbitsFromItsAngle) {
    Run(30);
    EXPECT_EQ(orbit->orbitAngle(), 0);
    ExpectNear(camera->position(), {5, 5, 5}, 0);
    orbit->TargetLookAt = Ref<SceneObject>(*target);
    Run(72);
    EXPECT_FLOAT_EQ(orbit->orbitAngle(), 90);
}

}  // namespace
}  // namespace parkade
