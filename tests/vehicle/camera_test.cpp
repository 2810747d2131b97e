// The chase camera: behind the car in its slot, smoothed, out of walls, still when disabled,
// straight to a new car when re-targeted.
#include "engine/graphics/scene_graphics.h"
#include "packages/vehicle/car_camera.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct Camera : VehicleFixture {
    CarCamera* cam = nullptr;
    CarController* other = nullptr;
    void LoadWithCamera(std::function<void(Scene&)> more = {}) {
        LoadFlat([&](Scene& s) {
            other = &MakeCar(s, {40, 0, 0}, "Other");
            other->canControl = false;
            cam = &s.CreateObject("Main Camera").AddComponent<CarCamera>();
            cam->playerCar = Ref<CarController>(car);
            if (more) more(s);
        });
    }
    Vec3 CamPos() { return cam->object().position(); }
};

TEST_F(Camera, ChasesFromBehindAndLooksAtTheCar) {
    LoadWithCamera();
    Steps(1);
    EXPECT_NEAR(CamPos().z, Pos().z - cam->distance, 0.05f);
    EXPECT_NEAR(CamPos().y, Pos().y + cam->height, 0.05f);
    car->SetOverrideInput(1, 0, 0);
    Seconds(3);
    car->SetOverrideInput(0, 1, 0);
    Seconds(3);  // stopped; the smoothing catches up
    EXPECT_NEAR(CamPos().z, Pos().z - cam->distance, 0.1f);
    EXPECT_NEAR(CamPos().x, Pos().x, 0.05f);
    Vec3 look = cam->object().forward();
    Vec3 toCar = (Pos() + Vec3{0, cam->lookAtHeight, 0} - CamPos()).Normalized();
    EXPECT_GT(Dot(look, toCar), 0.999f);
}

TEST_F(Camera, SwingsRoundBehindATurnedCarSmoothly) {
    LoadWithCamera();
    Steps(1);
    Obj().SetRotation(Quat::Euler(0, 90, 0));  // now facing +x
    Steps(1);
    Vec3 early = CamPos();
    EXPECT_LT(early.x, Pos().x - 0.01f);                 // starting to swing
    EXPECT_GT(early.x, Pos().x - cam->distance * 0.5f);  // but not there at once
    Seconds(3);
    EXPECT_NEAR(CamPos().x, Pos().x - cam->distance, 0.1f);
    EXPECT_NEAR(CamPos().z, Pos().z, 0.1f);
}

TEST_F(Camera, DisabledItStaysWhereItIs) {
    LoadWithCamera();
    Steps(1);
    cam->SetEnabled(false);
    Vec3 held = CamPos();
    car->SetOverrideInput(1, 0, 0);
    Seconds(2);
    EXPECT_EQ(CamPos(), held);
    cam->SetEnabled(true);
    Seconds(3);
    EXPECT_LT(CamPos().z, Pos().z);
    EXPECT_GT(CamPos().z, held.z + 5);
}

TEST_F(Camera, ANewCarInTheSlotIsFollowedAtOnce) {
    LoadWithCamera();
    Steps(5);
    cam->SetPlayerCar(other);
    Steps(1);
    Vec3 at = other->object().position();
    EXPECT_NEAR(CamPos().x, at.x, 0.01f);
    EXPECT_NEAR(CamPos().z, at.z - cam->distance, 0.01f);
}

TEST_F(Camera, AWallBehindTheCarKeepsTheCameraInFrontOfIt) {
    LoadWithCamera([](Scene& s) {
        SceneObject& wall = s.CreateObject("Wall");
        wall.SetPosition({0, 2, -4.5f});
        wall.AddComponent<BoxCollider>().SetSize({20, 4, 1});  // face at z = -4
    });
    Seconds(1);
    EXPECT_GT(CamPos().z, -4 + cam->wallRadius * 0.9f);
    EXPECT_LT(CamPos().z, Pos().z);
}

// Where nothing is drawn nobody sees the wall in the way: the camera stays where it wants to be.
TEST_F(Camera, UndrawnTheViewIsNotKeptClearOfWalls) {
    rt.AddSystem<SceneGraphics>().drawn = false;
    LoadWithCamera([](Scene& s) {
        SceneObject& wall = s.CreateObject("Wall");
        wall.SetPosition({0, 2, -4.5f});
        wall.AddComponent<BoxCollider>().SetSize({20, 4, 1});
    });
    Seconds(1);
    EXPECT_NEAR(CamPos().z, Pos().z - cam->distance, 0.05f);
}

}  // namespace
