// Side views of the six vehicles for the shop's detail panel, drawn from the same design numbers
// as their meshes: front to the right, wheels standing on the picture's ground line.
#include "engine/assets/canvas.h"
#include "engine/assets/sdf.h"
#include "game/art/recipe_lists.h"
#include "game/art/vehicle_shapes.h"

namespace parkade {
namespace {

// Selects the drawing branch in Picture; the compact, SUV and sports car share Car and differ in
// shape and paint alone.
enum class Kind { Car, Pickup, Bus, Forklift };

constexpr int kWidth = 256, kHeight = 128;
constexpr float kGround = 118;  // pixels from the top
constexpr Color kGlass{0.16f, 0.22f, 0.32f, 1};
constexpr Color kTyre{0.1f, 0.1f, 0.11f, 1};
constexpr Color kHub{0.72f, 0.74f, 0.78f, 1};
constexpr Color kTrim{0.3f, 0.31f, 0.34f, 1};

// Places ground coordinates (z along the body, y up, metres) on the picture.
struct Frame {
    float scale;  // pixels a metre
    // Picture y runs downwards, so height is subtracted. At 60.5 pixels a metre, the compact's
    // front wheel centre (1.25, 0.31) lands near (203.6, 99.2).
    Vec2 operator()(float z, float y) const {
        return {kWidth * 0.5f + z * scale, kGround - y * scale};
    }
};

// Box from (z0, y0) to (z1, y1) in ground coordinates, corners rounded by `radius` metres.
auto Box(const Frame& f, float z0, float y0, float z1, float y1, float radius) {
    // Because y flips, the upper ground edge y1 gives the corner with the smaller picture y. The
    // corners and radius are captured by value, since the returned function outlives this call.
    const Vec2 a = f(z0, y1), b = f(z1, y0);
    const float r = radius * f.scale;
    return [a, b, r](Vec2 p) { return sdf::RoundedBox(p, a, b, r); };
}

// A centre one radius above the road makes the tyre just touch the ground line.
void Wheel(PaintCanvas& c, const Frame& f, float z, float radius) {
    const Vec2 centre = f(z, radius);
    c.Fill(
        kWidth, [&](Vec2 p) { return sdf::Circle(p, centre, radius * f.scale); }, kTyre);
    c.Fill(
        kWidth, [&](Vec2 p) { return sdf::Circle(p, centre, radius * f.scale * 0.45f); }, kHub);
}

// Later fills paint over earlier ones, so the order of the calls decides which part hides which.
ImageData Picture(const char* name, const VehicleShape& s, Kind kind, Color paint) {
    PaintCanvas c(kWidth, kHeight);
    // The tighter of the two limits wins, leaving at least 10 pixels at each end and 14 above. The
    // bus is limited by its length (about 22.5 pixels a metre), the forklift by its height (about
    // 47.3).
    const Frame f{std::min(236.0f / s.length, 104.0f / s.top)};
    const float front = s.length * 0.5f, rear = -front;
    const float belt = s.bottom + (s.top - s.bottom) * 0.5f;
    switch (kind) {
        case Kind::Car:
        case Kind::Pickup: {
            // The cabin sits back on a car, forward of the open bed on a pickup.
            const float cabin0 = kind == Kind::Pickup ? rear * 0.05f : rear * 0.8f;
            const float cabin1 = kind == Kind::Pickup ? front * 0.4f : front * 0.3f;
            // The cabin starts 10 cm below the belt line; the lower body, painted afterwards,
            // covers that overlap so no gap opens between them.
            c.Fill(kWidth, Box(f, cabin0, belt - 0.1f, cabin1, s.top, 0.3f), paint);
            c.Fill(kWidth,
                   Box(f, cabin0 + 0.15f, belt + 0.05f, cabin1 - 0.15f, s.top - 0.12f, 0.18f),
                   kGlass);
            c.Fill(kWidth, Box(f, rear, s.bottom, front, belt, 0.25f), paint);
            if (kind == Kind::Pickup)
                c.Fill(kWidth, Box(f, rear + 0.1f, belt - 0.12f, cabin0 - 0.1f, belt, 0.04f),
                       kTrim);
            break;
        }
        case Kind::Bus:
            // The side glass ends 1.2 m short of the front and the separate front pane starts at
            // 0.9 m, which leaves a painted pillar of 0.3 m.
            c.Fill(kWidth, Box(f, rear, s.bottom, front, s.top, 0.35f), paint);
            c.Fill(kWidth, Box(f, rear + 0.5f, s.top * 0.55f, front - 1.2f, s.top * 0.85f, 0.15f),
                   kGlass);
            c.Fill(kWidth, Box(f, front - 0.9f, s.top * 0.3f, front - 0.15f, s.top * 0.88f, 0.12f),
                   kGlass);
            break;
        case Kind::Forklift: {
            // The fork reaches 1 m ahead of the mast, beyond the length used for the scale. It
            // still fits: its tip at z = 2.08 falls near pixel 226 of 256.
            const float mast = front - 0.12f;
            c.Fill(kWidth, Box(f, mast - 0.08f, s.bottom, mast + 0.08f, s.top, 0.04f), kTrim);
            c.Fill(kWidth, Box(f, mast, s.bottom, mast + 1.0f, s.bottom + 0.08f, 0.02f), kTrim);
            c.Fill(kWidth, Box(f, rear + 0.35f, s.top - 0.1f, front - 0.3f, s.top, 0.04f), kTrim);
            for (float z : {rear + 0.4f, front - 0.38f})
                c.Fill(kWidth, Box(f, z - 0.05f, 1.0f, z + 0.05f, s.top, 0.02f), kTrim);
            // Painted after the posts, whose feet start at 1.0 m and vanish behind the body's top
            // at 1.1 m.
            c.Fill(kWidth, Box(f, rear, s.bottom + 0.2f, front - 0.3f, 1.1f, 0.2f), paint);
            break;
        }
    }
    Wheel(c, f, s.frontAxleZ, s.frontWheelRadius);
    Wheel(c, f, s.rearAxleZ, s.rearWheelRadius);
    return c.ToImage(name, false);
}

// Each entry's name is repeated in its Picture call, so both strings must be changed together.
constexpr Recipe<ImageData> kPictures[] = {
    {"vehicle_compact",
     [] {
         return Picture("vehicle_compact", kCompactShape, Kind::Car, {0.86f, 0.24f, 0.2f, 1});
     }},
    {"vehicle_suv",
     [] {
         return Picture("vehicle_suv", kSuvShape, Kind::Car, {0.2f, 0.45f, 0.85f, 1});
     }},
    {"vehicle_pickup",
     [] {
         return Picture("vehicle_pickup", kPickupShape, Kind::Pickup, {0.3f, 0.6f, 0.32f, 1});
     }},
    {"vehicle_sports",
     [] {
         return Picture("vehicle_sports", kSportsShape, Kind::Car, {0.95f, 0.7f, 0.1f, 1});
     }},
    {"vehicle_bus",
     [] {
         return Picture("vehicle_bus", kBusShape, Kind::Bus, {0.95f, 0.55f, 0.12f, 1});
     }},
    {"vehicle_forklift",
     [] {
         return Picture("vehicle_forklift", kForkliftShape, Kind::Forklift,
                        {0.98f, 0.78f, 0.1f, 1});
     }},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const Recipe<ImageData>> VehiclePictureRecipes() {
    return kPictures;
}

}  // namespace parkade
