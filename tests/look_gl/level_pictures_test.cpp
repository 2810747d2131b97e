// Not checks but a way to look at the levels: pictures at 1280 x 720 at the lowest quality level,
// written to $PARKADE_SCREENSHOT_DIR (else /tmp/parkade_levels). Disabled by default; run
//   test_look_gl --gtest_also_run_disabled_tests --gtest_filter='*LevelPictures*'
// The contact sheet is the README's docs/contact_sheet.png: levels 1 and 16 at the start in the
// three environments, each shrunk to a quarter. The starts are every level's first view. The
// overviews look straight down on the places
// that are hard to see from the car: junctions, yards, bays; set PARKADE_OVERVIEWS to
// "level,x,z,height;..." for others.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/png_writer.h"
#include "engine/ui/canvas.h"
#include "packages/vehicle/car_camera.h"
#include "tests/look_gl/drawn_game_play.h"

namespace parkade {
namespace {

constexpr const char* kModes[] = {"Nature", "Snow", "Night"};

struct LevelPicturesTest : DrawnGamePlayTest {
    LevelPicturesTest() : DrawnGamePlayTest(kWidth, kHeight) {
        const char* dir = std::getenv("PARKADE_SCREENSHOT_DIR");
        outDir = dir ? dir : "/tmp/parkade_levels";
        std::filesystem::create_directories(outDir);
    }
    // Straight down from `height` over (x, z), the chase camera and the interface put away.
    ImageData ShootFromAbove(float x, float z, float height) {
        SceneObject& camera = Get("Main Camera");
        camera.GetComponent<CarCamera>()->SetEnabled(false);
        rt().activeScene()->ForEachObject([](SceneObject& o) {
            if (o.GetComponent<Canvas>()) o.SetActive(false);
        });
        camera.SetPosition({x, height, z});
        camera.SetRotation(Quat::Euler(90, 0, 0));
        return Shoot();
    }

    static constexpr int kWidth = 1280, kHeight = 720;
    std::filesystem::path outDir;
};

// Each picture shrunk by four (a 4 x 4 box filter) into its cell of a three-column sheet.
void PlaceQuarter(ImageData& sheet, int cell, const ImageData& shot) {
    auto at = [](const ImageData& img, int x, int y, int c) -> uint8_t& {
        return const_cast<uint8_t&>(
            img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                      static_cast<size_t>(x)) *
                         4 +
                     static_cast<size_t>(c)]);
    };
    const int w = shot.width / 4, h = shot.height / 4;
    const int ox = (cell % 3) * w, oy = (cell / 3) * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx) sum += at(shot, x * 4 + dx, y * 4 + dy, c);
                at(sheet, ox + x, oy + y, c) = static_cast<uint8_t>(sum / 16);
            }
}

TEST_F(LevelPicturesTest, DISABLED_ContactSheet) {
    ImageData sheet;
    sheet.name = "contact_sheet";
    sheet.width = kWidth / 4 * 3;
    sheet.height = kHeight / 4 * 2;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
    int cell = 0;
    // Level 16 in the sports car, so the two rows show two vehicles.
    for (auto [level, vehicle] : {std::pair{1, 1}, std::pair{16, 4}})
        for (const char* mode : kModes) {
            Play(mode, level, vehicle);
            ImageData shot = Shoot();
            ASSERT_EQ(shot.width, kWidth);
            PlaceQuarter(sheet, cell++, shot);
        }
    EXPECT_TRUE(WritePng(outDir / "contact_sheet.png", sheet));
}

// Each level at its start, as the player first sees it, in the three environments; set
// PARKADE_LEVELS to "3,9,..." for some only.
TEST_F(LevelPicturesTest, DISABLED_Starts) {
    std::vector<int> levels;
    if (const char* list = std::getenv("PARKADE_LEVELS")) {
        std::stringstream all(list);
        std::string one;
        while (std::getline(all, one, ',')) levels.push_back(std::atoi(one.c_str()));
    } else {
        for (int level = 1; level <= 20; ++level) levels.push_back(level);
    }
    for (int level : levels)
        for (const char* mode : kModes) {
            Play(mode, level, 1);
            const std::string name = "level" + std::to_string(level) + "_" + mode + "_start.png";
            EXPECT_TRUE(WritePng(outDir / name, Shoot()));
        }
}

TEST_F(LevelPicturesTest, DISABLED_Overviews) {
    struct View {
        int level;
        float x, z, height;
    };
    // The L corner of level 7 and of level 11, level 11's cross street, the yards of levels 6
    // and 10, and the start and the bay of level 1.
    std::vector<View> views = {
        {7, -4, 34, 28}, {11, 0, 0, 60}, {6, 0, 0, 60}, {10, 0, 0, 70}, {1, 0, 0, 90}};
    if (const char* list = std::getenv("PARKADE_OVERVIEWS")) {
        views.clear();
        std::stringstream all(list);
        std::string one;
        while (std::getline(all, one, ';')) {
            View v{};
            if (std::sscanf(one.c_str(), "%d,%f,%f,%f", &v.level, &v.x, &v.z, &v.height) == 4)
                views.push_back(v);
        }
    }
    for (const View& v : views)
        for (const char* mode : kModes) {
            Play(mode, v.level, 1);
            char name[96];
            std::snprintf(name, sizeof name, "level%d_%s_%g_%g.png", v.level, mode, v.x, v.z);
            EXPECT_TRUE(WritePng(outDir / name, ShootFromAbove(v.x, v.z, v.height)));
        }
}

}  // namespace
}  // namespace parkade
