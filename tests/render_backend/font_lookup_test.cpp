/*
 * Looks fonts up through fontconfig on the machine that runs the tests, both as a loaded FontSet
 * and as a plain list of candidate faces. The first two tests use the configuration in force, so
 * they need DejaVu Sans and at least one usable font file there. The last one swaps in a
 * configuration without usable fonts and expects an error text instead of a font set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "../data/temp_dir.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/font_lookup.h"

namespace parkade {
namespace {

// Points fontconfig at a configuration of the test's own for the test's lifetime.
class FontConfigFile {
public:
    explicit FontConfigFile(const std::filesystem::path& file) {
        // Copied, because the setenv below may invalidate the text getenv points to. Left empty
        // when the variable was not set, which tells the destructor to remove it again.
        if (const char* old = std::getenv("FONTCONFIG_FILE")) old_ = old;
        ::setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    ~FontConfigFile() {
        if (old_) ::setenv("FONTCONFIG_FILE", old_->c_str(), 1);
        else ::unsetenv("FONTCONFIG_FILE");
    }

private:
    std::optional<std::string> old_;
};

TEST(FontLookup, DejaVuIsChosenForBothWeights) {
    std::string error;
    auto fonts = FontSet::LoadDefault(error);
    ASSERT_TRUE(fonts) << error;
    EXPECT_NE(fonts->Description().find("DejaVu Sans Book ("), std::string::npos)
        << fonts->Description();
    EXPECT_NE(fonts->Description().find("DejaVu Sans Bold ("), std::string::npos)
        << fonts->Description();
    for (bool bold : {false, true}) {
        auto faces = FontCandidates(kInterfaceFontFamily, bold, error);
        ASSERT_FALSE(faces.empty()) << error;
        EXPECT_EQ(faces.front().family, "DejaVu Sans");
    }
}

TEST(FontLookup, AMissingFamilyFallsBackToAnInstalledOne) {
    std::string error;
    auto faces = FontCandidates("No Such Family Anywhere", false, error);
    ASSERT_FALSE(faces.empty()) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(faces.front().file)) << faces.front().file;
}

TEST(FontLookup, NoInstalledFontIsAClearError) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "fonts");
    // A configuration whose only font folder holds a file that is no font.
    std::ofstream(dir / "fonts/broken.ttf") << "not a font";
    // The cache folder also lies in the temporary folder, so the test leaves the user's own font
    // cache alone.
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
        << "</dir><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
    // Declared after dir, so it is destroyed first and the old setting is back before the
    // temporary folder's object goes.
    FontConfigFile scoped(dir / "fonts.conf");
    std::string error;
    EXPECT_FALSE(FontSet::LoadDefault(error));
    EXPECT_NE(error.find("no regular font"), std::string::npos) << error;
    EXPECT_TRUE(FontCandidates(kInterfaceFontFamily, true, error).empty());
}

}  // namespace
}  // namespace parkade
