/*
 * Assembles the shared parts of a vehicle body in a mesh builder, working in ground coordinates
 * taken from the shape's design numbers. AddLowerBody cuts the body at both axles and hands back
 * its end blocks, whose faces can then carry the lamps. The glass and lamps are laid out in
 * fractions of a face, so they follow whatever size the block has.
 */
#include "game/art/vehicle_parts.h"

#include <algorithm>

#include "game/art/vehicle_layout.h"

namespace parkade::vehicle {
namespace {

// The wheel mesh's width scales along with its radius, so a wheel of twice kWheelMeshRadius is
// also twice as wide.
float WheelHalfWidth(float radius) {
    return radius / kWheelMeshRadius * kWheelMeshWidth * 0.5f;
}

}  // namespace

BodyEnds AddLowerBody(MeshBuilder& b, const VehicleShape& s, const LowerBody& body) {
    // The sides lean in slightly towards the belt line; every segment follows the same slope so
    // the pieces meet without steps.
    const float lean = 0.025f;
    auto halfAt = [&](float y) { return body.halfX - lean * (y - body.y0) / (body.y1 - body.y0); };
    const float top = halfAt(body.y1);

    struct Arch {
        float z0, z1, ceiling, innerX;
    };
    auto arch = [&](float axleZ, float r) {
        // The opening leaves 8 cm before and behind the tyre and 6 cm above it. A 0.31 m wheel on
        // an axle at 1.25 gets an arch from 0.86 to 1.64 with its ceiling at 0.68.
        float reach = r + 0.08f;
        return Arch{axleZ - reach, axleZ + reach, 2 * r + 0.06f,
                    s.track - WheelHalfWidth(r) - 0.03f};
    };
    const Arch rear = arch(s.rearAxleZ, s.rearWheelRadius);
    const Arch front = arch(s.frontAxleZ, s.frontWheelRadius);

    auto full = [&](float z0, float z1, float topBack, float topFront) {
        return MakeBlock(body.y0, body.y1, body.halfX, z0, z1, top, topBack, topFront);
    };
    // A slope longer than its end segment would fold the block inside out.
    float tail = std::min(body.tail, rear.z0 - body.zBack - 0.02f);
    float nosePull = std::min(body.nose, body.zFront - front.z1 - 0.02f);
    Block back = full(body.zBack, rear.z0, body.zBack + tail, rear.z0);
    Block middle = full(rear.z1, front.z0, rear.z1, front.z0);
    Block nose = full(front.z1, body.zFront, front.z1, body.zFront - nosePull);
    AddBlock(b, back, kPaint);
    AddBlock(b, middle, kPaint);
    AddBlock(b, nose, kPaint);
    for (const Arch& a : {rear, front}) {
        AddBlock(b, MakeBlock(a.ceiling, body.y1, halfAt(a.ceiling), a.z0, a.z1, top, a.z0, a.z1),
                 kPaint);
        b.SetColor(kWell);
        // The dark box runs 1 cm up into the painted block so no slit shows at the ceiling, but it
        // stops at the belt line so it can't poke out on top.
        float wallTop = std::min(a.ceiling + 0.01f, body.y1);
        b.Box({0, (body.y0 + 0.04f + wallTop) * 0.5f, (a.z0 + a.z1) * 0.5f},
              {2 * a.innerX, wallTop - body.y0 - 0.04f, a.z1 - a.z0 - 0.01f});
    }
    return {back, nose};
}

void AddBumpers(MeshBuilder& b, const VehicleShape& s, float height, float depth) {
    b.SetColor(kTrim);
    Vec3 size{s.width - 0.06f, height - s.bottom, depth};
    float y = (s.bottom + height) * 0.5f;
    b.Box({0, y, s.length * 0.5f - depth * 0.5f}, size);
    b.Box({0, y, -s.length * 0.5f + depth * 0.5f}, size);
}

void AddHeadlamps(MeshBuilder& b, const Face& front, float v, float f) {
    // f is the offset from the face's middle: 0.35 puts the lamps' centres at 0.15 and 0.85 of the
    // width.
    for (float c : {0.5f - f, 0.5f + f}) {
        Panel(b, front, c - 0.09f, c + 0.09f, v - 0.1f, v + 0.1f, 0.025f, kHeadlamp);
    }
}

void AddTaillamps(MeshBuilder& b, const Face& back, float v, float f) {
    for (float c : {0.5f - f, 0.5f + f}) {
        Panel(b, back, c - 0.08f, c + 0.08f, v - 0.1f, v + 0.1f, 0.025f, kTaillamp);
    }
}

void AddCabinGlass(MeshBuilder& b, const Block& cabin, int sideWindows) {
    const float t = 0.02f;
    Panel(b, cabin.Front(), 0.07f, 0.93f, 0.08f, 0.9f, t, kGlass);
    Panel(b, cabin.Back(), 0.1f, 0.9f, 0.12f, 0.88f, t, kGlass);
    AddPaneRow(b, cabin.PosX(), 0.06f, 0.94f, 0.1f, 0.86f, sideWindows, 0.05f, kGlass);
    AddPaneRow(b, cabin.NegX(), 0.06f, 0.94f, 0.1f, 0.86f, sideWindows, 0.05f, kGlass);
}

}  // namespace parkade::vehicle
