#pragma once
// A level's demo route: the waypoints the autopilot drives through to the level's goal, kept in
// the level's own file. It sits on the level's root object or on a child named "DemoRoute".
//
// A level may carry more than one: a route whose `vehicles` lists the vehicle in play is driven
// in place of the level's general route (one with no `vehicles`), for a vehicle too long for the
// general line through the level's tight places.
//
// Positions are in the route object's space (a level root at the origin makes them world
// positions). The car drives each run of points with the same gear as one leg and stops at the
// end of a leg: where the gear changes, at a point that waits, and at the last point.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

struct RoutePoint {
    static constexpr std::string_view kTypeName = "RoutePoint";
    static constexpr int kDrive = 0;
    static constexpr int kReverse = 1;

    Vec3 position;      // ground height in y: the car's own plane is used for steering
    float speed = 5;    // m/s, the target speed on the way to this point
    int gear = kDrive;  // the gear of the way to this point: 0 drive, 1 reverse
    bool park = false;  // the bay: stop here precisely and hold until the level ends
    float wait = 0;     // seconds to stand still here before going on (a gate, moving scenery)

    static void Reflect(TypeBuilder<RoutePoint>& t);
};

class DemoRoute : public Component {
public:
    static constexpr std::string_view kTypeName = "DemoRoute";
    static constexpr std::string_view kChildName = "DemoRoute";

    std::vector<RoutePoint> points;
    std::vector<int32_t> vehicles;  // empty: every vehicle without a route of its own

    // Point i in world space.
    Vec3 WorldPoint(size_t i) const;

    static void Reflect(TypeBuilder<DemoRoute>& t);
};

// The route of a level for vehicle `vehicleNo`: the one listing it, else the general one, on the
// level's root or on its child "DemoRoute"; null when there is none.
DemoRoute* FindDemoRoute(const SceneObject& level, int32_t vehicleNo);

// Whether point i ends a leg: the last point, a bay, a wait, or the gear changing after it.
bool EndsLeg(const std::vector<RoutePoint>& points, size_t i);

// Why a route cannot be driven (empty when it can): no points, a gear other than 0 or 1, a
// negative or non-finite speed or wait, a park point that is not the last point.
std::string CheckDemoRoute(const DemoRoute& route);

}  // namespace parkade
