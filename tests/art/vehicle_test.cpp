/*
 * Ties the vehicle layout table to the meshes and paint textures built for it. Layout positions
 * are relative to the body's origin, which is the centre of its bounds and stands groundToOrigin
 * above the ground, with x across the vehicle, y up and +z forward. Changing a body, wheel or fork
 * mesh without its layout, or the reverse, fails here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/art/game_art_library.h"
#include "game/art/vehicle_layout.h"

namespace parkade {
namespace {

class Vehicles : public ::testing::Test {
protected:
    GameArtLibrary lib;
};

TEST_F(Vehicles, BodiesMatchTheirLayoutAndSitOnTheChassisCentre) {
    ASSERT_EQ(VehicleLayouts().size(), 6u);
    for (const VehicleLayout& l : VehicleLayouts()) {
        const MeshData* body = lib.Mesh(l.body);
        ASSERT_NE(body, nullptr) << l.body;
        Vec3 size = body->boundsMax - body->boundsMin;
        Vec3 centre = (body->boundsMax + body->boundsMin) * 0.5f;
        EXPECT_LT(Distance(size, l.size), 0.02f) << l.body;
        EXPECT_LT(centre.Length(), 0.02f) << l.body;
        // Compares addresses: the lookup must return the table's own entry, not a copy.
        EXPECT_EQ(FindVehicleLayout(l.body), &l);
        // Resting on its wheels, the body clears the ground and the wheels touch it.
        EXPECT_GT(l.groundToOrigin - l.size.y * 0.5f, 0.0f) << l.body;
        // Wheels 0 and 1 are the front pair, 2 and 3 the rear.
        for (int w = 0; w < 4; ++w) {
            float r = w < 2 ? l.frontWheelRadius : l.rearWheelRadius;
            // The ground is at -groundToOrigin in body space. With a radius of 0.3 and
            // groundToOrigin of 0.5, the wheel centre must be at y -0.2.
            EXPECT_NEAR(l.WheelCenter(w).y - r, -l.groundToOrigin, 1e-5f);
            EXPECT_LT(std::fabs(l.WheelCenter(w).z), l.size.z * 0.5f) << l.body;
        }
    }
    EXPECT_EQ(FindVehicleLayout("wheel"), nullptr);
}

TEST_F(Vehicles, WheelsTurnFreeOfTheBody) {
    // No corner, edge middle or face centre of a body lies inside the space a wheel sweeps.
    for (const VehicleLayout& l : VehicleLayouts()) {
        const MeshData& body = *lib.Mesh(l.body);
        for (int w = 0; w < 4; ++w) {
            Vec3 c = l.WheelCenter(w);
            float scale = w < 2 ? l.FrontWheelScale() : l.RearWheelScale();
            // The wheel's space is shrunk by 0.01 all round, so a body that just touches it still
            // passes.
            float r = kWheelMeshRadius * scale - 0.01f,
                  half = kWheelMeshWidth * scale * 0.5f - 0.01f;
            auto inside = [&](Vec3 p) {
                Vec3 d = p - c;
                // A cylinder along x: within half the width sideways, and within the radius in the
                // y-z plane.
                return std::fabs(d.x) < half && std::hypot(d.y, d.z) < r;
            };
            for (size_t i = 0; i < body.indices.size(); i += 3) {
                Vec3 a = body.vertices[body.indices[i]].position;
                Vec3 b = body.vertices[body.indices[i + 1]].position;
                Vec3 e = body.vertices[body.indices[i + 2]].position;
                for (Vec3 p :
                     {a, b, e, (a + b) * 0.5f, (b + e) * 0.5f, (a + e) * 0.5f, (a + b + e) / 3.0f})
                    ASSERT_FALSE(inside(p)) << l.body << " wheel " << w;
            }
        }
    }
}

TEST_F(Vehicles, OnlyPaintTakesTheirPaintTexturesColour) {
    for (size_t n = 0; n < VehicleLayouts().size(); ++n) {
        const VehicleLayout& l = VehicleLayouts()[n];
        // Pairing is by position, so reordering the layouts also changes which paint each body is
        // tested with.
        const ImageData* paint = lib.Texture("paint_" + std::to_string(n + 1));
        ASSERT_NE(paint, nullptr);
        int painted = 0;
        for (const Vertex& v : lib.Mesh(l.body)->vertices) {
            // Pure white vertex colour is what marks a corner as painted; a part meant to stay
            // unpainted must not use it.
            if (v.color == Color::White()) {
                ++painted;
                for (float c : {v.uv.x, v.uv.y}) {
                    EXPECT_GE(c, kPaintUvMin - 1e-5f);
                    EXPECT_LE(c, kPaintUvMax + 1e-5f);
                }
            } else {
                // Everything else samples the texture's white patch, keeping its own colour.
                int x = static_cast<int>(v.uv.x * paint->width),
                    y = static_cast<int>(v.uv.y * paint->height);
                // The patch starts at pixel 0,0, so both coordinates need only be below its size.
                ASSERT_LT(x, kUnpaintedPatch);
                ASSERT_LT(y, kUnpaintedPatch);
                const uint8_t* px = &paint->rgba[(static_cast<size_t>(y) * paint->width + x) * 4];
                // The AND is 255 only when red, green, blue and alpha are all 255.
                ASSERT_EQ(px[0] & px[1] & px[2] & px[3], 255);
            }
        }
        // Without this, a body with no white corners would pass unnoticed.
        EXPECT_GT(painted, 0) << l.body;
    }
}

TEST_F(Vehicles, TheForkStandsClearInFrontOfTheForklift) {
    const VehicleLayout* l = FindVehicleLayout("forklift");
    ASSERT_NE(l, nullptr);
    const MeshData* fork = lib.Mesh(l->fork);
    ASSERT_NE(fork, nullptr);
    // The fork's own z is moved by forkBase into body space; its rearmost point must not reach
    // behind the body's front.
    EXPECT_GE(fork->boundsMin.z + l->forkBase.z, lib.Mesh("forklift")->boundsMax.z);
    EXPECT_NEAR(fork->boundsMin.y, 0, 1e-6f);            // its origin is the bottom of the tines
    EXPECT_GT(l->forkBase.y + l->groundToOrigin, 0.0f);  // lowered, it is still off the ground
    EXPECT_GT(l->forkLift, 1.0f);
}

TEST_F(Vehicles, TheWheelTurnsAboutX) {
    const MeshData* w = lib.Mesh("wheel");
    EXPECT_NEAR(w->boundsMax.x - w->boundsMin.x, kWheelMeshWidth, 1e-4f);
    // The minimums are negated so that all four reach outwards from the axle, which also proves
    // the wheel is centred on it.
    for (float extent : {w->boundsMax.y, -w->boundsMin.y, w->boundsMax.z, -w->boundsMin.z})
        EXPECT_NEAR(extent, kWheelMeshRadius, 0.01f);
}

}  // namespace
}  // namespace parkade
