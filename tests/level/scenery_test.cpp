// The level's look: road, ground and sky by the stored mode, the chosen vehicle's paint, and the
// small scenery behaviours.
#include "engine/graphics/scene_graphics.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

// Both helpers look the material up by name on each call, and textures are compared as names, so
// these tests need no image data.
struct SceneryTest : GamePlayTest {
    std::string TextureOf(std::string_view material) {
        MaterialLibrary& m = rt().System<SceneGraphics>()->materials();
        return m.Get(m.Find(material)).mainTexture;
    }
    void SetTexture(std::string_view material, std::string texture) {
        MaterialLibrary& m = rt().System<SceneGraphics>()->materials();
        m.SetMainTexture(m.Find(material), std::move(texture));
    }
};

TEST_F(SceneryTest, TheModePicksTheRoadGroundAndSky) {
    const struct {
        const char* mode;
        const char* road;
        const char* ground;
        const char* sky;
    } cases[] = {{"Snow", "road_snow", "snow", "SkySnow"},
                 {"Night", "road_night", "ground_night", "SkyNight"},
                 {"Nature", "road_nature", "grass", "SkyNature"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Stored before the scene opens, with a frame run before the checks. The rows share one
        // test, so each mode must also replace what the row before it left.
        prefs().SetString("Mode", c.mode);
        Open(1, 1);
        Frame();
        EXPECT_EQ(TextureOf("Road"), c.road);
        EXPECT_EQ(TextureOf("Ground"), c.ground);
        EXPECT_EQ(CurrentSky(rt()).name, c.sky);
    }
}

// Any other mode, none included, leaves the road and the sky as they are.
TEST_F(SceneryTest, AnUnknownOrMissingModeChangesNothing) {
    // "snow" differs from the valid "Snow" only in its first letter, so it shows that modes are
    // matched by case.
    for (const char* mode : {"", "snow", "Desert"}) {
        SCOPED_TRACE(mode);
        if (*mode) prefs().SetString("Mode", mode);
        // "paint_3" is none of the three modes' road textures, so repainting the road by any of
        // them would show.
        SetTexture("Road", "paint_3");
        Open(1, 1);
        Frame();
        EXPECT_EQ(TextureOf("Road"), "paint_3");
        EXPECT_EQ(CurrentSky(rt()).name, "SkyNature");  // the scene's own sky
    }
}

// The three materials start as "grass", so "paint_4" can only come from opening the scene with
// vehicle 4. They all take the chosen number, whichever vehicle each belongs to.
TEST_F(SceneryTest, TheChosenVehicleWearsItsPaint) {
    for (const char* material : {"PlayerCarPaint", "PlayerBusPaint", "PlayerForkliftPaint"})
        SetTexture(material, "grass");
    Open(1, 4);
    Frame();
    for (const char* material : {"PlayerCarPaint", "PlayerBusPaint", "PlayerForkliftPaint"})
        EXPECT_EQ(TextureOf(material), "paint_4") << material;
}

TEST_F(SceneryTest, AMissingVehicleKeyPaintsWithTheFirstTexture) {
    SetTexture("PlayerCarPaint", "grass");
    // With no vehicle passed, the paint falls back to number 1.
    Open(1, std::nullopt);
    Frame();
    EXPECT_EQ(TextureOf("PlayerCarPaint"), "paint_1");
}

TEST_F(SceneryTest, MarkerArrowSpinsAndTheNightLightRidesWithTheVehicle) {
    Open(1, 1);
    Frame();
    SceneObject& arrow = Get("Levels/Level 1/Bay/Parking Bay/Marker/Arrow");
    // Kept as a copy, since `arrow` is a reference and its rotation changes during the run. One
    // second must turn it by 90 degrees, give or take 2.
    const Quat before = arrow.localRotation();
    Run(1);
    EXPECT_NEAR(AngleBetween(before, arrow.localRotation()), 90, 2);
    manager->vehicle->SetPosition({3, 0.6f, -10});
    Frame();
    const Vec3 light = Get("Environment/Vehicle Light").position();
    // Read after the frame instead of reusing {3, -10}, because the vehicle itself may move during
    // that frame. Height is left out of the comparison.
    const Vec3 car = manager->vehicle->position();
    EXPECT_NEAR(light.x, car.x, 1e-4f);
    EXPECT_NEAR(light.z, car.z, 1e-4f);
}

TEST_F(SceneryTest, TheResultBannersShineSweepsAcross) {
    Open(1, 1);
    Frame();
    manager->LevelComplete = true;
    Frame();
    SceneObject& shine = Get("Level Complete Window/Body/Banner/Shine Track/Shine");
    // Taken after the frame that follows completion. The position is sampled again only after 7.5
    // s, so a shine that had swept across and returned to its start by then would fail.
    const float start = shine.localPosition().x;
    Run(7.5);
    EXPECT_GT(shine.localPosition().x, start + 300);
}

}  // namespace
}  // namespace parkade
