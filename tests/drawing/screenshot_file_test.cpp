// The screenshot key's file: the next free name in the folder, and its path in the log either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/screenshot_file.h"
#include "engine/core/log.h"
#include "engine/render_backend/null_renderer.h"
#include "engine/render_backend/render_types.h"
#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

TEST(ScreenshotFile, EachShotTakesTheNextFreeNameAndTheLogSaysWhere) {
    test::TempDir dir;
    NullRenderer renderer;
    RenderFrame frame;
    frame.width = 4;
    frame.height = 2;
    renderer.Render(frame);
    Log log;
    auto sink = std::make_shared<MemoryLogSink>();
    log.AddSink(sink);

    const std::filesystem::path first = SaveScreenshot(renderer, dir.path(), log);
    const std::filesystem::path second = SaveScreenshot(renderer, dir.path(), log);
    EXPECT_EQ(first, dir / "screenshot-1.png");
    EXPECT_EQ(second, dir / "screenshot-2.png");
    EXPECT_GT(std::filesystem::file_size(second), 0u);
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_EQ(sink->lines[1], "Screenshot saved to " + second.string());

    // A folder that is a file: nothing is written, and the log says what could not be.
    const std::filesystem::path notAFolder = dir / "screenshot-1.png";
    EXPECT_EQ(SaveScreenshot(renderer, notAFolder, log), std::filesystem::path());
    ASSERT_EQ(sink->lines.size(), 3u);
    EXPECT_EQ(sink->lines[2], "Screenshot could not be written to " +
                                  (notAFolder / "screenshot-1.png").string());
}

}  // namespace
}  // namespace parkade
