/*
 * Writes images with WritePng and decodes them with stb_image, a separate reader, so an error in
 * the writer cannot be hidden by a matching one in its own decoder. Each test works in its own
 * temporary folder, which also shows whether a refused write left anything behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/art/game_art_library.h"
#include "engine/assets/png_writer.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace parkade {
namespace {

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the two tests apart when they run at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("parkade_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PngFiles, WriteAPictureThatReadsBackTheSame) {
    GameArtLibrary lib;
    const ImageData* star = lib.Sprite("star");  // has every alpha from clear to opaque
    ASSERT_TRUE(WritePng(dir / "star.png", *star));
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoded buffer RGBA, the layout of the sprite's own bytes.
    unsigned char* pixels = stbi_load((dir / "star.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, star->width);
    EXPECT_EQ(h, star->height);
    EXPECT_TRUE(std::equal(star->rgba.begin(), star->rgba.end(), pixels));
    stbi_image_free(pixels);
    EXPECT_FALSE(std::filesystem::exists(dir / "star.png.part"));
}

TEST_F(PngFiles, RefuseMalformedImagesAndUnwritablePaths) {
    ImageData empty;
    EXPECT_FALSE(WritePng(dir / "empty.png", empty));
    ImageData short_;
    short_.width = short_.height = 4;
    // A 4 by 4 RGBA image needs 64 bytes; this has 63.
    short_.rgba.resize(4 * 4 * 4 - 1);
    EXPECT_FALSE(WritePng(dir / "short.png", short_));
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing is left behind";

    // Now the image is valid, so the next refusal can only come from the missing folder, as the
    // last write confirms.
    short_.rgba.resize(4 * 4 * 4, 255);
    EXPECT_FALSE(WritePng(dir / "missing" / "folder" / "x.png", short_));
    EXPECT_TRUE(WritePng(dir / "ok.png", short_));
}

}  // namespace
}  // namespace parkade
