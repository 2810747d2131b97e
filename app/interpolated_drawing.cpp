/*
 * Registers a callback that lists a blended pose for the moving bodies of the active and the
 * persistent scene.
 */
#include "app/interpolated_drawing.h"

#include "engine/core/runtime.h"
#include "engine/graphics/render_system.h"
#include "engine/physics/physics_world.h"

namespace parkade {

void DrawBodiesBetweenSteps(Runtime& runtime, RenderSystem& render) {
    // The callback keeps a reference to runtime, so runtime must outlive its use by render.
    render.SetPoseOverride([&runtime](std::vector<PoseOverride>& out) {
        const float alpha = static_cast<float>(runtime.FixedStepAlpha());
        auto add = [&out](SceneObject& o, Vec3 p, Quat q) { out.push_back({&o, p, q}); };
        // There may be no active scene, hence the null test below.
        for (const Scene* scene : {static_cast<const Scene*>(runtime.activeScene()),
                                   static_cast<const Scene*>(&runtime.persistentScene())})
            if (const PhysicsWorld* world = scene ? PhysicsWorld::Find(*scene) : nullptr)
                world->ForEachInterpolatedBody(alpha, add);
    });
}

}  // namespace parkade
