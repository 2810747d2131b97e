#include "game/art/vehicle_meshes.h"

#include <cmath>

#include "game/art/vehicle_layout.h"
#include "game/art/vehicle_parts.h"

namespace parkade {
namespace {

using namespace vehicle;

// Bodies are drawn in ground coordinates and moved so that the chassis centre is the origin.
MeshBuilder StartBody(std::string name, const VehicleShape& s) {
    MeshBuilder b(std::move(name));
    b.SetTransform(Mat4::Translation({0, -s.OriginHeight(), 0}));
    return b;
}

// Painted vertices spread over the paint area of the texture, the rest sample its white patch
// (see vehicle_layout.h).
MeshData FinishBody(MeshBuilder&& b) {
    MeshData m = std::move(b).Build();
    Vec3 lo = m.boundsMin, extent = m.boundsMax - m.boundsMin;
    auto fraction = [](float v, float from, float size) {
        return kPaintUvMin + (kPaintUvMax - kPaintUvMin) * (v - from) / size;
    };
    for (Vertex& v : m.vertices) {
        if (!(v.color == kPaint)) {
            v.uv = {kUnpaintedUv, kUnpaintedUv};
            continue;
        }
        Vec3 p = v.position, n = v.normal;
        float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        if (ay >= ax && ay >= az) {
            v.uv = {fraction(p.x, lo.x, extent.x), fraction(p.z, lo.z, extent.z)};
        } else if (ax >= az) {
            v.uv = {fraction(p.z, lo.z, extent.z), fraction(p.y, lo.y, extent.y)};
        } else {
            v.uv = {fraction(p.x, lo.x, extent.x), fraction(p.y, lo.y, extent.y)};
        }
    }
    return m;
}

// The cars share one recipe: bumpers, a lower body with arches, a cabin block with glass and lamps.
struct CarRecipe {
    float bumperHeight, bumperDepth;
    LowerBody body;
    float cabinTop;
    float cabinHalfX, cabinBack, cabinFront;  // where the cabin sits on the belt line
    float roofHalfX, roofBack, roofFront;     // its roof rectangle
    int sideWindows;
    float lampHeight = 0.55f;  // fraction of the end faces
};

struct Car {
    BodyEnds ends;
    Block cabin;
};

Car AddCar(MeshBuilder& b, const VehicleShape& s, const CarRecipe& r) {
    AddBumpers(b, s, r.bumperHeight, r.bumperDepth);
    Car car{AddLowerBody(b, s, r.body),
            MakeBlock(r.body.y1, r.cabinTop, r.cabinHalfX, r.cabinBack, r.cabinFront, r.roofHalfX,
                      r.roofBack, r.roofFront)};
    AddBlock(b, car.cabin, kPaint);
    AddCabinGlass(b, car.cabin, r.sideWindows);
    AddHeadlamps(b, car.ends.front.Front(), r.lampHeight, 0.32f);
    AddTaillamps(b, car.ends.back.Back(), r.lampHeight + 0.1f, 0.34f);
    Panel(b, car.ends.front.Front(), 0.36f, 0.64f, 0.2f, 0.5f, 0.015f, kTrim);  // grille
    return car;
}

// The bus's and the lorry's chassis: bumpers and a lower body up to `beltY`, with lamps and a
// grille on its ends.
BodyEnds AddHeavyChassis(MeshBuilder& b, const VehicleShape& s, float beltY, float halfX) {
    AddBumpers(b, s, 0.6f, 0.15f);
    const LowerBody lower{.y0 = 0.36f,
                          .y1 = beltY,
                          .halfX = halfX,
                          .zBack = -5.11f,
                          .zFront = 5.11f,
                          .nose = 0.05f,
                          .tail = 0.02f};
    BodyEnds ends = AddLowerBody(b, s, lower);
    AddHeadlamps(b, ends.front.Front(), 0.45f, 0.36f);
    AddTaillamps(b, ends.back.Back(), 0.6f, 0.4f);
    Panel(b, ends.front.Front(), 0.3f, 0.7f, 0.2f, 0.6f, 0.015f, kTrim);
    return ends;
}

}  // namespace

MeshData BuildCompactCar() {
    const VehicleShape& s = kCompactShape;
    MeshBuilder b = StartBody("car_compact", s);
    AddCar(b, s,
           {.bumperHeight = 0.5f,
            .bumperDepth = 0.14f,
            .body = {.y0 = 0.28f,
                     .y1 = 0.86f,
                     .halfX = 0.87f,
                     .zBack = -1.82f,
                     .zFront = 1.82f,
                     .nose = 0.14f,
                     .tail = 0.1f},
            .cabinTop = s.top,
            .cabinHalfX = 0.8f,
            .cabinBack = -1.55f,
            .cabinFront = 0.62f,
            .roofHalfX = 0.68f,
            .roofBack = -1.25f,
            .roofFront = -0.18f,
            .sideWindows = 2});
    return FinishBody(std::move(b));
}

MeshData BuildSuv() {
    const VehicleShape& s = kSuvShape;
    MeshBuilder b = StartBody("car_suv", s);
    const float roof = s.top - 0.06f;
    AddCar(b, s,
           {.bumperHeight = 0.66f,
            .bumperDepth = 0.16f,
            .body = {.y0 = 0.44f,
                     .y1 = 1.08f,
                     .halfX = 0.96f,
                     .zBack = -2.15f,
                     .zFront = 2.15f,
                     .nose = 0.15f,
                     .tail = 0.04f},
            .cabinTop = roof,
            .cabinHalfX = 0.9f,
            .cabinBack = -2.1f,
            .cabinFront = 0.85f,
            .roofHalfX = 0.82f,
            .roofBack = -2.02f,
            .roofFront = 0.05f,
            .sideWindows = 3});
    b.SetColor(kTrim);
    for (float x : {-0.7f, 0.7f}) b.Box({x, roof + 0.03f, -0.95f}, {0.06f, 0.06f, 1.8f});
    return FinishBody(std::move(b));
}

MeshData BuildPickup() {
    const VehicleShape& s = kPickupShape;
    MeshBuilder b = StartBody("car_pickup", s);
    const float belt = 1.05f;
    AddCar(b, s,
           {.bumperHeight = 0.7f,
            .bumperDepth = 0.16f,
            .body = {.y0 = 0.48f,
                     .y1 = belt,
                     .halfX = 0.98f,
                     .zBack = -2.5f,
                     .zFront = 2.5f,
                     .nose = 0.16f,
                     .tail = 0.02f},
            .cabinTop = s.top,
            .cabinHalfX = 0.92f,
            .cabinBack = -0.45f,
            .cabinFront = 1.15f,
            .roofHalfX = 0.84f,
            .roofBack = -0.4f,
            .roofFront = 0.45f,
            .sideWindows = 2,
            .lampHeight = 0.6f});
    // The load bed: side walls, a front wall, the tailgate and a dark liner on the floor.
    const float wallTop = belt + 0.4f, outer = 0.955f, inner = 0.875f;
    b.SetColor(kPaint);
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (outer + inner) * 0.5f, (belt + wallTop) * 0.5f, -1.5f},
              {outer - inner, wallTop - belt, 2.0f});
    }
    b.Box({0, (belt + wallTop) * 0.5f, -0.51f}, {2 * outer, wallTop - belt, 0.08f});
    b.Box({0, (belt + wallTop) * 0.5f, -2.46f}, {2 * inner, wallTop - belt, 0.08f});
    b.SetColor(kTrim);
    b.Box({0, belt + 0.01f, -1.5f}, {2 * inner, 0.02f, 1.86f});
    return FinishBody(std::move(b));
}

MeshData BuildSportsCar() {
    const VehicleShape& s = kSportsShape;
    MeshBuilder b = StartBody("car_sports", s);
    const float belt = 0.82f;
    AddCar(b, s,
           {.bumperHeight = 0.34f,
            .bumperDepth = 0.12f,
            .body = {.y0 = 0.2f,
                     .y1 = belt,
                     .halfX = 0.95f,
                     .zBack = -2.04f,
                     .zFront = 2.04f,
                     .nose = 0.24f,
                     .tail = 0.12f},
            .cabinTop = s.top,
            .cabinHalfX = 0.86f,
            .cabinBack = -1.35f,
            .cabinFront = 0.55f,
            .roofHalfX = 0.66f,
            .roofBack = -0.95f,
            .roofFront = -0.15f,
            .sideWindows = 1,
            .lampHeight = 0.6f});
    // Rear wing on two posts.
    b.SetColor(kTrim);
    for (float x : {-0.55f, 0.55f}) b.Box({x, belt + 0.1f, -1.88f}, {0.06f, 0.2f, 0.1f});
    b.SetColor(kPaint);
    b.TaperedBox({0, belt + 0.23f, -1.9f}, {1.8f, 0.06f, 0.26f}, 0.0f, 0.04f);
    return FinishBody(std::move(b));
}

MeshData BuildBus() {
    const VehicleShape& s = kBusShape;
    MeshBuilder b = StartBody("bus", s);
    const float belt = 1.3f;
    BodyEnds ends = AddHeavyChassis(b, s, belt, 1.275f);
    const float roof = 3.05f;
    Block upper = MakeBlock(belt, roof, 1.25f, -5.11f, 5.11f, 1.18f, -5.0f, 4.95f);
    AddBlock(b, upper, kPaint);

    // Windscreen and destination sign, a small rear window, a row of side windows, the door.
    Panel(b, upper.Front(), 0.05f, 0.95f, 0.1f, 0.84f, 0.02f, kGlass);
    Panel(b, upper.Front(), 0.22f, 0.78f, 0.87f, 0.96f, 0.02f, Rgb(255, 196, 60));
    Panel(b, upper.Back(), 0.15f, 0.85f, 0.45f, 0.85f, 0.02f, kGlass);
    AddPaneRow(b, upper.PosX(), 0.15f, 0.97f, 0.2f, 0.82f, 6, 0.02f, kGlass);
    AddPaneRow(b, upper.NegX(), 0.03f, 0.97f, 0.2f, 0.82f, 7, 0.02f, kGlass);
    Panel(b, upper.PosX(), 0.03f, 0.12f, 0.0f, 0.86f, 0.02f, kGlass);
    Panel(b, ends.front.PosX(), 0.02f, 0.3f, 0.05f, 1.0f, 0.02f, kTrim);  // lower door
    b.SetColor(kChrome);
    b.Box({0, (roof + s.top) * 0.5f, -1.0f}, {1.2f, s.top - roof, 2.0f});  // roof air unit
    return FinishBody(std::move(b));
}

MeshData BuildForklift() {
    const VehicleShape& s = kForkliftShape;
    MeshBuilder b = StartBody("forklift", s);
    const float front = s.length * 0.5f, back = -s.length * 0.5f;

    AddBlock(b, MakeBlock(0.22f, 0.85f, 0.5f, -0.55f, 0.95f, 0.48f, -0.55f, 0.9f), kPaint);
    AddBlock(b, MakeBlock(0.3f, 1.1f, 0.5f, back, -0.5f, 0.46f, back + 0.08f, -0.5f),
             Rgb(72, 74, 80));  // counterweight
    b.SetColor(kPaint);
    for (float side : {-1.0f, 1.0f}) {  // mudguards over the drive wheels
        b.Box({side * 0.63f, 0.73f, s.frontAxleZ}, {0.26f, 0.06f, 0.76f});
    }
    b.SetColor(kWell);
    b.Box({0, 0.925f, -0.22f}, {0.56f, 0.15f, 0.46f});  // seat
    b.Box({0, 1.22f, -0.44f}, {0.56f, 0.44f, 0.1f});
    b.Box({0, 1.05f, 0.52f}, {0.08f, 0.4f, 0.08f});  // steering column
    b.SetTransform(Mat4::Translation({0, 1.26f - s.OriginHeight(), 0.48f}) *
                   Mat4::Rotation(Quat::AngleAxis(-60, Vec3::Right())));
    b.Cylinder({0, 0, 0}, 0.16f, 0.03f, 10);  // steering wheel
    b.SetTransform(Mat4::Translation({0, -s.OriginHeight(), 0}));

    // Overhead guard: four posts and a roof, with a beacon.
    b.SetColor(kTrim);
    for (float x : {-0.46f, 0.46f})
        for (float z : {-0.46f, 0.8f}) b.Box({x, 1.47f, z}, {0.06f, 1.24f, 0.06f});
    b.SetColor(kPaint);
    b.Box({0, 2.12f, 0.17f}, {1.04f, 0.06f, 1.4f});
    b.SetColor(kIndicator);
    b.Cylinder({0, 2.15f, -0.3f}, 0.06f, s.top - 2.15f, 8);
    b.SetColor(kHeadlamp);
    for (float x : {-0.46f, 0.46f}) b.Box({x, 1.9f, 0.84f}, {0.1f, 0.08f, 0.03f});

    // Mast: two rails with cross bars, joined to the chassis, and the lift cylinder.
    b.SetColor(kTrim);
    const float mastZ = front - 0.07f;
    for (float x : {-0.38f, 0.38f}) {
        b.Box({x, (s.bottom + 2.1f) * 0.5f, mastZ}, {0.08f, 2.1f - s.bottom, 0.14f});
    }
    b.Box({0, 0.95f, mastZ}, {0.84f, 0.08f, 0.1f});
    b.Box({0, 2.05f, mastZ}, {0.84f, 0.08f, 0.1f});
    b.Box({0, 0.45f, (0.95f + front - 0.14f) * 0.5f}, {0.6f, 0.3f, front - 0.14f - 0.95f + 0.02f});
    b.SetColor(kChrome);
    b.Cylinder({0, 0.2f, mastZ}, 0.05f, 1.5f, 8);
    b.SetColor(kTaillamp);
    for (float x : {-0.4f, 0.4f}) b.Box({x, 0.95f, back + 0.02f}, {0.12f, 0.08f, 0.04f});
    return FinishBody(std::move(b));
}

// The parked cars' saloon: the compact's footprint and wheels with a short cabin in the middle
// and a boot behind it, so no parked car has the outline of a car the player drives.
MeshData BuildParkedSaloon() {
    const VehicleShape& s = kCompactShape;
    MeshBuilder b = StartBody("parked_saloon", s);
    AddCar(b, s,
           {.bumperHeight = 0.48f,
            .bumperDepth = 0.14f,
            .body = {.y0 = 0.28f,
                     .y1 = 0.84f,
                     .halfX = 0.87f,
                     .zBack = -1.82f,
                     .zFront = 1.82f,
                     .nose = 0.16f,
                     .tail = 0.12f},
            .cabinTop = s.top - 0.04f,
            .cabinHalfX = 0.8f,
            .cabinBack = -1.05f,
            .cabinFront = 0.72f,
            .roofHalfX = 0.66f,
            .roofBack = -0.72f,
            .roofFront = 0.1f,
            .sideWindows = 2});
    return FinishBody(std::move(b));
}

// The parked lorry: the bus's footprint and wheels, a low cab in front of a tall box body.
MeshData BuildParkedLorry() {
    const VehicleShape& s = kBusShape;
    MeshBuilder b = StartBody("parked_lorry", s);
    const float belt = 1.2f;
    AddHeavyChassis(b, s, belt, 1.2f);
    Block cab = MakeBlock(belt, 2.7f, 1.2f, 3.55f, 5.11f, 1.1f, 3.6f, 4.8f);
    AddBlock(b, cab, kPaint);
    Panel(b, cab.Front(), 0.08f, 0.92f, 0.3f, 0.92f, 0.02f, kGlass);
    Panel(b, cab.PosX(), 0.1f, 0.75f, 0.35f, 0.9f, 0.02f, kGlass);
    Panel(b, cab.NegX(), 0.25f, 0.9f, 0.35f, 0.9f, 0.02f, kGlass);
    Block box = MakeBlock(belt, s.top, 1.275f, -5.11f, 3.4f, 1.275f, -5.11f, 3.4f);
    AddBlock(b, box, kPaint);
    Panel(b, box.Back(), 0.49f, 0.51f, 0.05f, 0.95f, 0.015f, kTrim);  // the doors' seam
    return FinishBody(std::move(b));
}

MeshData BuildForkliftFork() {
    // Origin at the back of the carriage on its lowest point, so the game lifts it along +y.
    MeshBuilder b("forklift_fork");
    const Color steel = Rgb(64, 66, 72);
    b.SetColor(kTrim);
    b.Box({0, 0.5f, 0.025f}, {0.96f, 0.46f, 0.05f});  // carriage plate
    for (float x : {-0.36f, 0.0f, 0.36f}) b.Box({x, 0.95f, 0.025f}, {0.05f, 0.44f, 0.05f});
    b.Box({0, 1.15f, 0.025f}, {0.8f, 0.05f, 0.05f});  // load backrest
    b.SetColor(steel);
    for (float x : {-0.28f, 0.28f}) {
        b.Box({x, 0.34f, 0.075f}, {0.1f, 0.68f, 0.05f});  // tine shank
        // Tine blade, thinning towards its tip.
        b.Hexahedron({Vec3{x - 0.05f, 0, 0.05f}, Vec3{x + 0.05f, 0, 0.05f},
                      Vec3{x + 0.05f, 0, 1.15f}, Vec3{x - 0.05f, 0, 1.15f},
                      Vec3{x - 0.05f, 0.05f, 0.05f}, Vec3{x + 0.05f, 0.05f, 0.05f},
                      Vec3{x + 0.05f, 0.02f, 1.15f}, Vec3{x - 0.05f, 0.02f, 1.15f}});
    }
    return FinishBody(std::move(b));
}

}  // namespace parkade
