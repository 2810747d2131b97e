#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/art/game_art_library.h"

namespace parkade {
namespace {

const uint8_t* Px(const ImageData& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

// How much the picture changes across line `at` (a column when `alongX`, else a row): the mean
// difference between the four lines before it (wrapping round) and the four from it on.
double BandGap(const ImageData& img, bool alongX, int at) {
    const int lines = alongX ? img.width : img.height, span = alongX ? img.height : img.width;
    double sum = 0;
    for (int i = 0; i < span; ++i)
        for (int c = 0; c < 4; ++c) {
            double before = 0, after = 0;
            for (int k = 0; k < 4; ++k) {
                int b = (at - 1 - k + lines) % lines, a = (at + k) % lines;
                before += alongX ? Px(img, b, i)[c] : Px(img, i, b)[c];
                after += alongX ? Px(img, a, i)[c] : Px(img, i, a)[c];
            }
            sum += std::fabs(before - after) / 4;
        }
    return sum / span;
}

// True when the wrap from the last line to the first is no harsher than the picture's own lines.
bool WrapsSmoothly(const ImageData& img, bool alongX) {
    const int lines = alongX ? img.width : img.height;
    double inner = 0;
    for (int k = 1; k < 8; ++k) inner = std::max(inner, BandGap(img, alongX, lines * k / 8));
    return BandGap(img, alongX, 0) <= 1.5 * inner + 2;
}

bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

class Images : public ::testing::Test {
protected:
    GameArtLibrary lib;
};

TEST_F(Images, TexturesArePowerOfTwoAndTileWithoutSeams) {
    for (std::string_view name : lib.TextureNames()) {
        const ImageData* t = lib.Texture(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, name);
        EXPECT_TRUE(PowerOfTwo(t->width) && PowerOfTwo(t->height)) << name;
        ASSERT_EQ(t->rgba.size(), static_cast<size_t>(t->width) * t->height * 4);
        if (name == "bay_marking" || name == "contact_shadow" || name.starts_with("paint_") ||
            name.starts_with("parked_paint_") || name.starts_with("tree_") ||
            name.starts_with("house_")) {
            EXPECT_FALSE(t->repeat) << name;  // laid once over a bay or a body, or a palette
            continue;
        }
        EXPECT_TRUE(t->repeat) << name;
        // Skies wrap only around the compass.
        EXPECT_TRUE(WrapsSmoothly(*t, true)) << name;
        if (!name.starts_with("sky_")) {
            EXPECT_TRUE(WrapsSmoothly(*t, false)) << name;
        }
    }
}

// Dark and most opaque under the middle of the vehicle, gone at the quad's edges.
TEST_F(Images, TheContactShadowFadesFromItsMiddleToNothing) {
    const ImageData* t = lib.Texture("contact_shadow");
    ASSERT_NE(t, nullptr);
    const int mid = t->width / 2;
    EXPECT_GT(Px(*t, mid, mid)[3], 150);

    for (int edge : {0, t->width - 1}) {
        EXPECT_LE(Px(*t, edge, mid)[3], 2);
        EXPECT_LE(Px(*t, mid, edge)[3], 2);
    }
}

// The snow palettes cover tree tops and roofs in white and keep the rest; the summer ones have
// no white there.
TEST_F(Images, SnowPalettesWhitenTreeTopsAndRoofsOnly) {
    auto cell = [](const ImageData& t, int i) { return Px(t, (i % 4) * 4 + 2, (i / 4) * 4 + 2); };
    auto white = [](const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
    const struct {
        const char *summer, *snow;
        std::vector<int> covered;
    } palettes[] = {{"tree_nature", "tree_snow", {5, 6, 7}},
                    {"house_nature", "house_snow", {9, 10}}};
    for (const auto& p : palettes) {
        const ImageData* summer = lib.Texture(p.summer);
        const ImageData* snow = lib.Texture(p.snow);
        ASSERT_TRUE(summer && snow) << p.summer;
        EXPECT_TRUE(white(cell(*snow, 0)) && white(cell(*summer, 0))) << "plain cell";
        for (int i : p.covered) {
            EXPECT_TRUE(white(cell(*snow, i))) << p.snow << " cell " << i;
            EXPECT_FALSE(white(cell(*summer, i))) << p.summer << " cell " << i;
        }
    }
}

TEST_F(Images, SkiesLookUpAtTheTopAndDownAtTheBottom) {
    auto luminance = [](const ImageData& img, int row) {
        double sum = 0;
        for (int x = 0; x < img.width; ++x)
            sum += Px(img, x, row)[0] + Px(img, x, row)[1] + Px(img, x, row)[2];
        return sum / img.width;
    };
    const ImageData* day = lib.Texture("sky_nature");
    const ImageData* night = lib.Texture("sky_night");
    ASSERT_EQ(day->width, 2 * day->height);
    // A day sky is deeper blue overhead than at the horizon; the night sky is darker everywhere.
    EXPECT_LT(luminance(*day, 0), luminance(*day, day->height / 2));
    for (int row : {0, night->height / 4, night->height / 2})
        EXPECT_LT(luminance(*night, row), luminance(*day, row) * 0.5);
}

TEST_F(Images, PaintsAreDistinctColoursWithAWhitePatch) {
    std::vector<Color> means;
    for (int n = 1; n <= 6; ++n) {
        const ImageData* p = lib.Texture("paint_" + std::to_string(n));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Px(*p, 0, 0)[0] & Px(*p, 0, 0)[1] & Px(*p, 0, 0)[2], 255);
        Color mean{0, 0, 0, 0};
        const uint8_t* c = Px(*p, p->width / 2, p->height / 2);
        mean = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
        for (const Color& other : means) {
            float d = std::fabs(mean.r - other.r) + std::fabs(mean.g - other.g) +
                      std::fabs(mean.b - other.b);
            EXPECT_GT(d, 0.2f) << "paint_" << n;
        }
        means.push_back(mean);
    }
}

// Sprites whose colour is part of the picture rather than a tint.
const std::set<std::string_view> kColoured = {
    "coin_icon", "health_icon", "button", "mode_card", "mode_card_on",
    // The shop's pictures of the vehicles.
    "vehicle_compact", "vehicle_suv", "vehicle_pickup", "vehicle_sports", "vehicle_bus",
    "vehicle_forklift"};
// Sprites that fill their whole canvas, or are meant to be stretched.
const std::set<std::string_view> kSolid = {"white"};

TEST_F(Images, SpritesAreClampedWhiteArtWithSoftEdges) {
    for (std::string_view name : lib.SpriteNames()) {
        const ImageData* s = lib.Sprite(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, name);
        EXPECT_FALSE(s->repeat) << name;
        ASSERT_EQ(s->rgba.size(), static_cast<size_t>(s->width) * s->height * 4);
        if (kSolid.count(name)) {
            for (size_t i = 0; i < s->rgba.size(); ++i) EXPECT_EQ(s->rgba[i], 255);
            continue;
        }
        int partial = 0, opaque = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                const uint8_t* p = Px(*s, x, y);
                if (p[3] == 255)
                    ++opaque;
                else if (p[3] > 0)
                    ++partial;
                if (!kColoured.count(name) && p[3] > 0) {
                    ASSERT_EQ(p[0] & p[1] & p[2], 255)
                        << name << " is not white at " << x << "," << y;
                }
            }
        EXPECT_EQ(Px(*s, 0, 0)[3], 0) << name << " corner";
        EXPECT_EQ(Px(*s, s->width - 1, s->height - 1)[3], 0) << name << " corner";
        EXPECT_GT(opaque, 0) << name;
        EXPECT_GT(partial, s->width / 2) << name << " has hard edges";
    }
}

TEST_F(Images, NineSliceSpritesStretchEvenlyBetweenTheirBorders) {
    for (const char* name : {"panel", "button", "bar_fill"}) {
        const ImageData* s = lib.Sprite(name);
        Vec4 b = s->border;  // left, bottom, right, top
        ASSERT_GT(b.x, 0) << name;
        ASSERT_LT(b.x + b.z, s->width) << name;
        ASSERT_LT(b.y + b.w, s->height) << name;
        const int left = static_cast<int>(b.x), right = s->width - static_cast<int>(b.z);
        const int top = static_cast<int>(b.w), bottom = s->height - static_cast<int>(b.y);
        // Inside the borders every row is the same picture from left to right, and every column
        // the same from top to bottom, so stretching the middle distorts nothing.
        for (int y = 0; y < s->height; ++y)
            for (int x = left; x < right; ++x)
                ASSERT_EQ(std::memcmp(Px(*s, x, y), Px(*s, left, y), 4), 0) << name;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < s->width; ++x)
                ASSERT_EQ(std::memcmp(Px(*s, x, y), Px(*s, x, top), 4), 0) << name;
        EXPECT_EQ(Px(*s, s->width / 2, s->height / 2)[3], 255) << name;
    }
}

TEST_F(Images, TheSteeringWheelShowsThroughBetweenRimAndHub) {
    const ImageData* w = lib.Sprite("steering_wheel");
    const int c = w->width / 2;
    EXPECT_EQ(Px(*w, c, c)[3], 255);                     // hub
    EXPECT_EQ(Px(*w, c, w->height / 4)[3], 0);           // gap above the hub
    EXPECT_EQ(Px(*w, c, w->height * 10 / 100)[3], 255);  // rim at the top
    EXPECT_EQ(Px(*w, c * 7 / 10, c * 7 / 10)[3], 0);     // gap at the upper left
}

}  // namespace
}  // namespace parkade
