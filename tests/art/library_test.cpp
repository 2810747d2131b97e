/*
 * Checks the art library through its lookups: which names it offers, what it gives for names it
 * lacks, and whether its assets are stable once built. The tables list what must exist, while the
 * library's own name lists drive the duplicate and determinism checks, so an asset outside the
 * tables is covered there too. Each test makes its own library, and nothing built in one reaches
 * the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tests/art/game_art_library.h"

namespace parkade {
namespace {

// The names the game and its scene files use; removing one breaks a scene.
const char* const kMeshes[] = {
    "box",           "cylinder",     "cone",           "ramp",          "plane",         "wheel",
    "car_compact",   "car_suv",      "car_pickup",     "car_sports",    "bus",           "forklift",
    "forklift_fork", "traffic_cone", "barrier_arm",    "barrier_post",  "coin",          "fuel_can",
    "repair_kit",    "boost_arrow",  "building_small", "building_tall", "building_wide", "tree",
    "lamp_post",     "bay_outline",  "finish_arch",    "water",         "arrow_marker"};
// The paint numbers follow the order of the vehicle layouts: the vehicle tests pair layout 0 with
// paint_1 and layout 5 with paint_6.
const char* const kTextures[] = {
    "road_nature", "road_snow",  "road_night", "grass",     "snow",    "ground_night",
    "bay_marking", "paint_1",    "paint_2",    "paint_3",   "paint_4", "paint_5",
    "paint_6",     "sky_nature", "sky_snow",   "sky_night", "water"};
const char* const kSprites[] = {
    "panel",       "button",       "circle",    "lock",        "star",
    "star_empty",  "pause",        "play",      "arrow_left",  "arrow_right",
    "arrow_up",    "arrow_down",   "pedal_gas", "pedal_brake", "steering_wheel",
    "gear_drive",  "gear_reverse", "sound_on",  "sound_off",   "coin_icon",
    "health_icon", "white",        "bar_fill",  "camera_icon", "home",
    "restart",     "next"};
const char* const kSounds[] = {"engine_loop",  "coin", "hit",   "level_complete", "level_failed",
                               "counter_tick", "star", "click", "tyre_squeal",    "barrier"};

TEST(GameArt, OffersEveryNameTheGameUses) {
    GameArtLibrary lib;
    for (const char* n : kMeshes) EXPECT_TRUE(lib.HasMesh(n)) << n;
    for (const char* n : kTextures) EXPECT_TRUE(lib.HasTexture(n)) << n;
    for (const char* n : kSprites) EXPECT_TRUE(lib.HasSprite(n)) << n;
    for (const char* n : kSounds) EXPECT_TRUE(lib.HasSound(n)) << n;
    // A set drops repeats, so ten names with one listed twice would leave 9 against 10.
    for (auto names : {lib.MeshNames(), lib.TextureNames(), lib.SpriteNames(), lib.SoundNames()}) {
        std::set<std::string_view> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    }
}

TEST(GameArt, UnknownNamesGiveNothing) {
    GameArtLibrary lib;
    // These are near misses: wrong case, a cut-off name, a number past paint_6, a trailing space.
    // Lookup has to match the whole name exactly.
    for (const char* n : {"", "Box", "car", "paint_7", "sky_", "road_nature "}) {
        EXPECT_EQ(lib.Mesh(n), nullptr) << n;
        EXPECT_EQ(lib.Texture(n), nullptr) << n;
        EXPECT_EQ(lib.Sprite(n), nullptr) << n;
        EXPECT_EQ(lib.Sound(n), nullptr) << n;
        EXPECT_FALSE(lib.HasMesh(n) || lib.HasTexture(n) || lib.HasSprite(n) || lib.HasSound(n));
    }
    // Kinds do not leak into each other: "star" is a sprite and a sound, not a texture.
    EXPECT_EQ(lib.Texture("star"), nullptr);
    EXPECT_EQ(lib.Mesh("road_nature"), nullptr);
}

TEST(GameArt, BuildsOnceAndKeepsWhatItBuilt) {
    GameArtLibrary lib;
    // The pointer is taken before BuildAll on purpose: building the rest must neither rebuild nor
    // move a mesh that a caller already holds.
    const MeshData* bus = lib.Mesh("bus");
    ASSERT_NE(bus, nullptr);
    lib.BuildAll();
    EXPECT_EQ(lib.Mesh("bus"), bus);
    EXPECT_EQ(lib.Sprite("star"), lib.Sprite("star"));
}

TEST(GameArt, GenerationIsDeterministic) {
    // Two libraries build every asset to the same bytes.
    GameArtLibrary a, b;
    for (std::string_view n : a.TextureNames())
        EXPECT_EQ(a.Texture(n)->rgba, b.Texture(n)->rgba) << n;
    for (std::string_view n : a.SpriteNames()) EXPECT_EQ(a.Sprite(n)->rgba, b.Sprite(n)->rgba) << n;
    for (std::string_view n : a.SoundNames())
        EXPECT_EQ(a.Sound(n)->samples, b.Sound(n)->samples) << n;
    for (std::string_view n : a.MeshNames()) {
        const MeshData *x = a.Mesh(n), *y = b.Mesh(n);
        // This has to stop the test on a mismatch, because memcmp below reads x's byte count from
        // both arrays and would run past a shorter y.
        ASSERT_EQ(x->vertices.size(), y->vertices.size()) << n;
        EXPECT_EQ(x->indices, y->indices) << n;
        EXPECT_EQ(std::memcmp(x->vertices.data(), y->vertices.data(),
                              x->vertices.size() * sizeof(Vertex)),
                  0)
            << n;
    }
}

}  // namespace
}  // namespace parkade
