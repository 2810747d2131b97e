/*
 * Derives the placement of wheels and fork from the vehicle shapes at compile time, so the layouts
 * follow the same measurements the body meshes are built from. Lookups hand out views of one
 * constant table.
 */
#include "game/art/vehicle_layout.h"

#include <array>

#include "game/art/vehicle_shapes.h"

namespace parkade {
namespace {

constexpr VehicleLayout FromShape(std::string_view body, const VehicleShape& s) {
    VehicleLayout l{body,
                    {s.width, s.top - s.bottom, s.length},
                    s.frontWheelRadius,
                    s.rearWheelRadius,
                    s.track,
                    s.frontAxleZ,
                    s.rearAxleZ,
                    s.OriginHeight()};
    return l;
}

constexpr VehicleLayout Forklift() {
    VehicleLayout l = FromShape("forklift", kForkliftShape);
    l.fork = "forklift_fork";
    // Subtracting the origin height turns a height above ground into one relative to the body. The
    // extra 0.01 keeps the carriage 1 cm ahead of the mast's front face, which lies at half the
    // length.
    l.forkBase = {0, kForkRestHeight - kForkliftShape.OriginHeight(),
                  kForkliftShape.length * 0.5f + 0.01f};
    l.forkLift = kForkLift;
    return l;
}

constexpr std::array kLayouts{
    FromShape("car_compact", kCompactShape),
    FromShape("car_suv", kSuvShape),
    FromShape("car_pickup", kPickupShape),
    FromShape("car_sports", kSportsShape),
    FromShape("bus", kBusShape),
    Forklift(),
};

}  // namespace

std::span<const VehicleLayout> VehicleLayouts() {
    return kLayouts;
}

const VehicleLayout* FindVehicleLayout(std::string_view bodyMesh) {
    for (const VehicleLayout& l : kLayouts)
        if (l.body == bodyMesh) return &l;
    return nullptr;
}

}  // namespace parkade
