/*
 * Picks the route a vehicle drives, splits it into legs and checks that it can be driven. The
 * autopilot relies on the check having passed: its planning reads the speeds, gears and waits
 * without testing them again. EndsLeg is the single rule for where legs stop.
 */
#include "game/demo/demo_route.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace parkade {

void RoutePoint::Reflect(TypeBuilder<RoutePoint>& t) {
    t.field("position", &RoutePoint::position);
    t.field("speed", &RoutePoint::speed);
    t.field("gear", &RoutePoint::gear);
    t.field("park", &RoutePoint::park);
    t.field("wait", &RoutePoint::wait);
}

Vec3 DemoRoute::WorldPoint(size_t i) const {
    return object().TransformPoint(points[i].position);
}

void DemoRoute::Reflect(TypeBuilder<DemoRoute>& t) {
    t.field("points", &DemoRoute::points);
    t.field("vehicles", &DemoRoute::vehicles);
}

DemoRoute* FindDemoRoute(const SceneObject& level, int32_t vehicleNo) {
    DemoRoute* general = nullptr;
    const SceneObject* places[] = {&level, level.FindChild(DemoRoute::kChildName)};
    for (const SceneObject* o : places) {
        if (!o) continue;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* r = dynamic_cast<DemoRoute*>(o->component(i));
            if (!r || r->isDestroyed()) continue;
            // A route listing the vehicle wins at once, even over a general one met earlier. With
            // a general route on the root and one for vehicle 3 on the child, vehicle 3 gets the
            // child's and the others the root's.
            if (std::find(r->vehicles.begin(), r->vehicles.end(), vehicleNo) != r->vehicles.end())
                return r;
            if (r->vehicles.empty() && !general) general = r;
        }
    }
    return general;
}

bool EndsLeg(const std::vector<RoutePoint>& points, size_t i) {
    // The size test must come first, as it guards the read of point i + 1. With gears 0, 0, 1,
    // point 1 ends a leg because point 2 is in reverse.
    return i + 1 >= points.size() || points[i].park || points[i].wait > 0 ||
           points[i + 1].gear != points[i].gear;
}

std::string CheckDemoRoute(const DemoRoute& route) {
    if (route.points.empty()) return "the route has no points";
    for (size_t i = 0; i < route.points.size(); ++i) {
        const RoutePoint& p = route.points[i];
        std::string at = "point " + std::to_string(i) + ": ";
        if (p.gear != RoutePoint::kDrive && p.gear != RoutePoint::kReverse)
            return at + "gear must be 0 (drive) or 1 (reverse)";
        // NaN compares false with everything, so `<= 0` alone would let it through.
        if (!std::isfinite(p.speed) || p.speed <= 0) return at + "speed must be above 0";
        if (!std::isfinite(p.wait) || p.wait < 0) return at + "wait must be 0 or more";
        if (p.park && i + 1 != route.points.size()) return at + "only the last point may park";
    }
    return {};
}

}  // namespace parkade
