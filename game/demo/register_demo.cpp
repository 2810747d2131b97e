/*
 * Makes the demo's route and autopilot components known to the type registry in one call.
 */
#include "game/demo/register_demo.h"

#include "engine/core/type_info.h"
#include "game/demo/autopilot.h"
#include "game/demo/demo_route.h"

namespace parkade {

void RegisterDemoComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<DemoRoute>();
    r.Add<Autopilot>();
}

}  // namespace parkade
