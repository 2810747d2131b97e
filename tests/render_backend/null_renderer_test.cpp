/*
 * Feeds small scenes to a NullRenderer and reads back counters and sizes instead of comparing
 * pictures. The fixture registers a cube and a default material and puts the camera ten units
 * behind the origin. Most tests add items or UI quads to that shared frame, call Render, then read
 * LastStats, which describes the latest frame rendered. The last test checks the quality table
 * that SetQuality indexes into.
 */
#include "engine/render_backend/null_renderer.h"

#include <gtest/gtest.h>

#include "engine/render_backend/quality.h"

namespace parkade {
namespace {

// The low three bits of i pick the side on x, y and z, so i = 5 gives (0.5, -0.5, 0.5). The
// indices cover only one face, while the bounds span the whole cube.
MeshData UnitCube() {
    MeshData m;
    m.name = "cube";
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back(Vertex{{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                     (i & 4) ? 0.5f : -0.5f}, {0, 1, 0}, {0, 0}, Color::White()});
    m.indices = {0, 1, 2, 1, 3, 2};
    m.boundsMin = {-0.5f, -0.5f, -0.5f};
    m.boundsMax = {0.5f, 0.5f, 0.5f};
    return m;
}

struct NullRendererTest : ::testing::Test {
    NullRenderer r;
    // Members are initialised in declaration order, so r must stay declared above the two ids it
    // hands out.
    MeshId cube = r.RegisterMesh(UnitCube());
    MaterialId mat = r.RegisterMaterial({});
    RenderFrame frame;
    void SetUp() override {
        frame.width = 640;
        frame.height = 360;
        frame.camera.position = {0, 1, -10};  // looking along +z at the origin
    }
};

TEST_F(NullRendererTest, CullsItemsOutsideTheViewAndCountsShadowCasters) {
    frame.items.push_back({cube, mat, Mat4::Translation({0, 0, 0}), true});    // ahead
    frame.items.push_back({cube, mat, Mat4::Translation({0, 0, -20}), true});  // behind
    frame.items.push_back({cube, mat, Mat4::Translation({200, 0, 5}), false}); // far right
    frame.items.push_back({cube, mat, Mat4::Translation({0, 0, 2000}), false}); // past far
    r.Render(frame);
    EXPECT_EQ(r.LastStats().drawn, 1);
    EXPECT_EQ(r.LastStats().culled, 3);
    // The casters are the first two items, the ones flagged true. The one behind the camera is
    // culled from the view and still counted, so culling and shadow casting are decided
    // separately.
    EXPECT_EQ(r.LastStats().shadowCasters, 2);
}

TEST_F(NullRendererTest, UnknownOrReleasedIdsAreCountedNotDrawn) {
    r.ReleaseMesh(cube);
    MeshId again = r.RegisterMesh(UnitCube());
    EXPECT_NE(again, cube) << "ids are never reused";
    frame.items.push_back({cube, mat, {}, true});
    frame.items.push_back({again, MaterialId{99}, {}, true});
    frame.items.push_back({again, mat, {}, true});
    UiQuad unknownSprite;
    unknownSprite.texture = TextureId{5};
    frame.ui.emplace_back(std::in_place_type<UiQuad>, unknownSprite);
    frame.ui.emplace_back(std::in_place_type<UiQuad>);
    r.Render(frame);
    // Three entries are refused, each for one bad id: the released mesh, material 99 and sprite
    // texture 5. The default UiQuad names no texture and still counts as drawn.
    EXPECT_EQ(r.LastStats().invalid, 3);
    EXPECT_EQ(r.LastStats().drawn, 1);
    EXPECT_EQ(r.LastStats().uiQuads, 1);
}

TEST_F(NullRendererTest, RefusesEmptyOrMalformedAssets) {
    EXPECT_FALSE(r.RegisterMesh(MeshData{}));
    ImageData img;
    img.width = 2;
    img.height = 2;
    // A 2×2 image at four bytes a pixel needs exactly 16.
    img.rgba.resize(15);  // one byte short
    EXPECT_FALSE(r.RegisterTexture(img));
    img.rgba.resize(16);
    EXPECT_TRUE(r.RegisterTexture(img));
    EXPECT_FALSE(r.UpdateMaterial(MaterialId{42}, {}));
    EXPECT_TRUE(r.UpdateMaterial(mat, {}));
}

TEST_F(NullRendererTest, QualityIsClampedAndAppliedOnTheNextFrame) {
    r.SetQuality(0);
    EXPECT_EQ(r.Quality(), 2) << "unchanged until a frame is rendered";
    frame.items.push_back({cube, mat, {}, true});
    r.Render(frame);
    EXPECT_EQ(r.Quality(), 0);
    // The item asks to cast a shadow, so the zero comes from the level and not from the item.
    EXPECT_EQ(r.LastStats().shadowCasters, 0) << "level 0 has no shadow map";
    r.SetQuality(99);
    r.Render(frame);
    EXPECT_EQ(r.Quality(), static_cast<int>(QualityLevels().size()) - 1);
}

TEST_F(NullRendererTest, ScreenshotHasTheFrameSize) {
    r.Render(frame);
    ImageData shot = r.Screenshot();
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    EXPECT_EQ(shot.rgba.size(), 640u * 360u * 4u);
}

TEST(QualityLevels, AtLeastFourLevelsRisingInCost) {
    auto levels = QualityLevels();
    ASSERT_GE(levels.size(), 4u);
    EXPECT_EQ(levels[0].shadowMapSize, 0);
    // Neighbouring levels may be equal; a later one must just never drop below the one before it.
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].renderScale, levels[i - 1].renderScale);
        EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize);
    }
}

}  // namespace
}  // namespace parkade
