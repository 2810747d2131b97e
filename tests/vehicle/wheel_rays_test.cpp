// The wheels find a box's faces where Bullet's own ray test finds the same surface made of
// triangles: a braked car comes to rest on a flat or tilted box floor just as on a mesh of the
// box's top face; and each wheel finds what is under it, whatever the first wheel's ray met.
#include "engine/assets/asset_data.h"
#include "engine/physics/mesh_collider.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

struct WheelRest {
    Vec3 position;
    Vec3 up;
    float suspension[4];
};

struct WheelRays : VehicleFixture, ::testing::WithParamInterface<Vec3> {
    MeshData top;

    WheelRays() {
        top.vertices = {{{-20, 0, -20}, {0, 1, 0}, {}},
                        {{20, 0, -20}, {0, 1, 0}, {}},
                        {{20, 0, 20}, {0, 1, 0}, {}},
                        {{-20, 0, 20}, {0, 1, 0}, {}}};
        top.indices = {0, 2, 1, 0, 3, 2};
    }

    // The car held on the brake on a floor whose top face passes through the origin, tilted by
    // `tilt` (Euler degrees): a 40 m box, or the box's top as two triangles.
    WheelRest SettleOn(bool box, Vec3 tilt) {
        const std::string name = box ? "Box Floor" : "Mesh Floor";
        rt.scenes().Add(
            name, BuiltScene([&](Scene& s) {
                SceneObject& floor = s.CreateObject("Floor");
                floor.SetRotation(Quat::Euler(tilt));
                if (box) {
                    SceneObject& slab = floor.AddChild("Slab");
                    slab.SetLocalPosition({0, -0.5f, 0});
                    slab.AddComponent<BoxCollider>().SetSize({40, 1, 40});
                } else {
                    floor.AddComponent<MeshCollider>().SetMeshData(&top);
                }
                car = &MakeCar(s, {0, 0.05f, 0});
                car->object().SetRotation(Quat::Euler(tilt));
                car->object().SetPosition(Quat::Euler(tilt).Rotate({0, kRideHeight + 0.05f, 0}));
            }));
        EXPECT_TRUE(rt.LoadSceneNow(name));
        car->SetOverrideInput(0, 1, 0);
        Seconds(2);
        WheelRest rest{Pos(), Obj().up(), {}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(car->vehicle()->wheel(i).inContact) << name << " wheel " << i;
            rest.suspension[i] = car->vehicle()->wheel(i).suspensionLength;
        }
        return rest;
    }
};

TEST_P(WheelRays, ABoxFloorCarriesTheCarAsTheSameSurfaceInTrianglesDoes) {
    const WheelRest box = SettleOn(true, GetParam());
    const WheelRest mesh = SettleOn(false, GetParam());
    // A millimetre: a box hit without its collision margin, or in the wrong frame, is off by
    // centimetres.
    EXPECT_NEAR(Distance(box.position, mesh.position), 0, 1e-3f);
    EXPECT_NEAR(Dot(box.up, mesh.up), 1, 1e-6f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box.suspension[i], mesh.suspension[i], 1e-3f) << i;
}

// Each axle on a block of its own, a gap between them: every wheel finds the block under it,
// not only the one nearest the first wheel's ray.
TEST_F(WheelRays, EachAxleFindsItsOwnBlock) {
    Load([&](Scene& s) {
        for (float z : {1.3f, -1.3f}) {
            SceneObject& block = s.CreateObject("Block");
            block.SetPosition({0, -0.5f, z});
            block.AddComponent<BoxCollider>().SetSize({3, 1, 0.8f});
        }
        car = &MakeCar(s, {0, 0, 0});
    });
    car->SetOverrideInput(0, 1, 0);
    Seconds(2);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->vehicle()->wheel(i).inContact) << i;
    EXPECT_NEAR(Pos().y, kRideHeight, 0.03f);
    EXPECT_GT(Upright(), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(FlatAndTilted, WheelRays,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{6, 0, 0}, Vec3{0, 0, -5},
                                           Vec3{4, 30, 3}));

}  // namespace
