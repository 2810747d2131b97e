// The debug log keeps one short line per event, whatever outside text a line echoes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace parkade {
namespace {

TEST(Log, ALineEchoingHugeOrMultiLineInputStaysOneShortLine) {
    Runtime rt;
    auto sink = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(sink);
    // A 200 KB scene name asked for by the driver.
    ASSERT_FALSE(rt.LoadSceneNow(std::string(200000, 'x')));
    ASSERT_EQ(sink->lines.size(), 1u);
    const std::string& line = sink->lines[0];
    EXPECT_LE(line.size(), 1100u);
    EXPECT_TRUE(line.starts_with("Scene \"xxxx")) << line.substr(0, 40);
    EXPECT_TRUE(line.ends_with(" more bytes)")) << line.substr(line.size() - 40);

    // Never cut inside a character; a line break cannot forge a second line.
    rt.log().Write(std::string(999, 'a') + "\xC3\xA9" + "tail");
    EXPECT_EQ(sink->lines[1], std::string(999, 'a') + "... (6 more bytes)");
    rt.log().Write("Scene \"a\nData Saved\" cannot be loaded");
    EXPECT_EQ(sink->lines[2], "Scene \"a Data Saved\" cannot be loaded");
    rt.log().Write("plain");
    EXPECT_EQ(sink->lines[3], "plain");
}

}  // namespace
}  // namespace parkade
