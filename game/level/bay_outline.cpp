/*
 * Counts the wheel centres inside the bay's rectangle each frame and swaps the outline's material
 * when the all-four state flips. FirstFrame finds the manager and renderer and sets the first
 * material; Frame then compares with inside_, which Show keeps in step with the material.
 */
#include "game/level/bay_outline.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/graphics/graphics_components.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/physics/raycast_vehicle.h"
#include "game/level/game_manager.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {
namespace {

// The first GameManager met in the walk over the objects wins; null without a scene or a manager.
GameManager* FindLevelController(const Scene* scene) {
    GameManager* found = nullptr;
    if (scene)
        scene->ForEachObject([&](SceneObject& o) {
            if (!found) found = o.GetComponent<GameManager>();
        });
    return found;
}

}  // namespace

void BayOutline::FirstFrame() {
    if (!gameManager) gameManager = FindLevelController(object().scene());
    renderer_ = GetComponent<MeshRenderer>();
    const SceneGraphics* graphics = runtime().System<SceneGraphics>();
    drawn_ = !graphics || graphics->drawn;
    // Called without a comparison, so the material agrees with inside_ whatever the scene gave the
    // renderer.
    Show(WheelsInside() == 4);
}

void BayOutline::Frame() {
    if (!drawn_) return;  // the outline's colour is all it changes
    const bool inside = WheelsInside() == 4;
    if (inside != inside_) Show(inside);
}

// Gives 0 while the manager, its car or the car's wheels are missing, which shows the outside
// material.
int BayOutline::WheelsInside() const {
    const GameManager* manager = gameManager.get();
    const CarController* car = manager ? manager->carControllerV3.get() : nullptr;
    const RaycastVehicle* wheels = car ? car->vehicle() : nullptr;
    if (!wheels) return 0;
    // Car frame to bay frame once for all four wheels.
    const Mat4 carToBay = object().localToWorld().Inverse() * car->object().localToWorld();
    // size.y runs along z: the default 3.7 by 12.7 accepts x up to 1.85 and z up to 6.35 either
    // way, edges included; height is ignored.
    const float halfX = size.x * 0.5f, halfZ = size.y * 0.5f;
    int n = 0;
    for (int i = 0; i < wheels->wheelCount(); ++i) {
        const Vec3 at = carToBay.TransformPoint(wheels->wheel(i).center);
        if (std::fabs(at.x) <= halfX && std::fabs(at.z) <= halfZ) ++n;
    }
    return n;
}

void BayOutline::Show(bool inside) {
    inside_ = inside;
    if (MeshRenderer* r = renderer_.get()) r->material = inside ? insideMaterial : outsideMaterial;
}

void BayOutline::Reflect(TypeBuilder<BayOutline>& t) {
    t.field("gameManager", &BayOutline::gameManager);
    t.field("size", &BayOutline::size);
    t.field("outsideMaterial", &BayOutline::outsideMaterial);
    t.field("insideMaterial", &BayOutline::insideMaterial);
}

}  // namespace parkade
