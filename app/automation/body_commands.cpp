// Bodies and the player's car: teleport, drive.
#include "app/automation/commands.h"
#include "app/automation/driver_hooks.h"
#include "app/automation/object_paths.h"
#include "app/automation/session.h"
#include "engine/math/quat.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_files/scene_dump.h"
#include "packages/vehicle/car_controller.h"

namespace parkade::automation {

// Sets the transform at once but runs no frame, so the physics body follows when a later command
// steps the game.
void CmdTeleport(Session& s, const Json& cmd, Json& reply) {
    SceneObject& o = RequireObject(s.rt(), StringArg(cmd, "path"));
    const Vec3 position = Vec3Arg(cmd, "position");
    // The physics world sees the moved transform at its next step and moves the body there.
    o.SetPosition(position);
    // The rotation is three Euler angles; when it is left out the object keeps the one it has.
    if (Has(cmd, "rotation")) o.SetRotation(Quat::Euler(Vec3Arg(cmd, "rotation")));
    // Speed from before the move would otherwise carry the body away from its new place. An object
    // without a RigidBody is just moved.
    if (auto* body = o.GetComponent<RigidBody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    // Read back from the object after the change, not echoed from the command.
    reply["position"] = ValueToJson(FieldValue(o.position()), nullptr);
    reply["rotation"] = ValueToJson(FieldValue(o.eulerAngles()), nullptr);
}

// Each call replaces the whole set of held inputs: after {"gas":1}, a drive with just
// {"steer":0.5} has gas 0 and the handbrake off. No frame runs here, so the effect shows with the
// next frames.
void CmdDrive(Session& s, const Json& cmd, Json& reply) {
    DriverHooks& hooks = s.hooks();
    CarController* car = hooks.PlayerCar();
    if (!car) throw CommandError("there is no player's car in this scene");
    // Releasing cannot be mixed with inputs, and "release": false is refused because it would have
    // no meaning of its own.
    if (Has(cmd, "release")) {
        if (Has(cmd, "gas") || Has(cmd, "brake") || Has(cmd, "steer") || Has(cmd, "handbrake"))
            throw CommandError("\"release\" goes alone");
        if (!BoolArg(cmd, "release")) throw CommandError("\"release\" must be true");
        hooks.Drive(std::nullopt);
    } else {
        DriveInput in;
        in.gas = static_cast<float>(NumberArgOr(cmd, "gas", 0, 0, 1));
        in.brake = static_cast<float>(NumberArgOr(cmd, "brake", 0, 0, 1));
        in.steer = static_cast<float>(NumberArgOr(cmd, "steer", 0, -1, 1));
        in.handbrake = Has(cmd, "handbrake") && BoolArg(cmd, "handbrake");
        hooks.Drive(in);
    }
    reply["car"] = ObjectPath(car->object());
}

}  // namespace parkade::automation
