/*
 * Checks the log sink and the analytics sink by writing to real files in a temporary folder and
 * reading the text back. LinesOf splits a file into lines, and Unstamped checks and cuts the time
 * in front of each log line, so tests can compare plain messages. Closing a sink and opening
 * another on the same path stands for a new run of the game. Both sinks must also take writes when
 * their file could not be opened.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/data/atomic_file.h"
#include "engine/data/file_log_sink.h"
#include "engine/data/jsonl_analytics_sink.h"
#include "engine/data/utc_time.h"
#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

using test::TempDir;

// A file that cannot be read gives no lines, the same as an empty one. The newline that ends the
// last line adds no empty line: "a\nb\n" gives two.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::istringstream in(ReadWholeFile(file).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each line after its UTC time: "2026-12-23T14:00:00.123Z ".
std::vector<std::string> Unstamped(const std::vector<std::string>& lines) {
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        // match_continuous ties the match to the start of the line but leaves the text after the
        // stamp free.
        EXPECT_TRUE(std::regex_search(l, stamp, std::regex_constants::match_continuous)) << l;
        // The stamp is 24 characters and a space, so the message starts at 25. A shorter line is
        // kept whole, because substr throws when the start is past the end.
        out.push_back(l.size() >= 25 ? l.substr(25) : l);
    }
    return out;
}

TEST(FileLogSink, AppendsOneStampedLinePerWriteAcrossRuns) {
    TempDir dir;
    const auto file = dir / "player.log";
    {
        FileLogSink sink(file);
        ASSERT_TRUE(sink.IsOpen());
        sink.Write("Data Saved");
        // Readable at once, before the sink closes.
        EXPECT_EQ(Unstamped(LinesOf(file)), std::vector<std::string>{"Data Saved"});
    }
    Log log;
    log.AddSink(std::make_shared<FileLogSink>(file));
    log.Write("File Not Found");
    // An empty message still takes a line of its own, with the stamp and nothing after it.
    log.Write("");
    EXPECT_EQ(Unstamped(LinesOf(file)),
              (std::vector<std::string>{"Data Saved", "File Not Found", ""}));
}

// A run that finds the log over its size starts a new one; the last runs' logs stay beside it.
TEST(FileLogSink, ALogOverItsSizeIsRotatedAtStartKeepingTheLastFew) {
    TempDir dir;
    const auto file = dir / "player.log";
    for (int run = 1; run <= 5; ++run) {
        // One stamped line is at least 30 bytes, over the limit of 10, so each run after the first
        // rotates. After run 5 the log holds run 5, .1 holds run 4 and .2 holds run 3; runs 1 and
        // 2 are gone.
        FileLogSink sink(file, /*rotateAt=*/10, /*keep=*/2);
        sink.Write("run " + std::to_string(run));
    }
    EXPECT_EQ(Unstamped(LinesOf(file)), std::vector<std::string>{"run 5"});
    EXPECT_EQ(Unstamped(LinesOf(dir / "player.log.1")), std::vector<std::string>{"run 4"});
    EXPECT_EQ(Unstamped(LinesOf(dir / "player.log.2")), std::vector<std::string>{"run 3"});
    EXPECT_FALSE(std::filesystem::exists(dir / "player.log.3"));
}

TEST(FileLogSink, AFileThatCannotBeOpenedDropsLines) {
    TempDir dir;
    // The folder "missing" does not exist, and the sink is expected not to create it.
    FileLogSink sink(dir / "missing" / "player.log");
    EXPECT_FALSE(sink.IsOpen());
    sink.Write("Data Saved");                  // must not crash
    JsonlAnalyticsSink analytics(dir.path());  // a folder cannot be appended to
    EXPECT_FALSE(analytics.IsOpen());
    analytics.CustomEvent("Main Menu");
}

TEST(JsonlAnalyticsSink, WritesOneJsonObjectPerEvent) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    // The name with invalid UTF-8 must stay last: the loop below leaves the last name out, and it
    // is compared on its own at the end.
    const std::vector<std::string> names = {"Level 3 start with car 2",
                                            "Main Menu",
                                            "quote \" backslash \\ newline \n tab \t",
                                            "駐車 🚗",
                                            "",
                                            "bad utf-8 \xff\xfe end"};
    const std::string before = FormatUtcIso8601(std::chrono::system_clock::now());
    {
        JsonlAnalyticsSink sink(file);
        ASSERT_TRUE(sink.IsOpen());
        for (const auto& n : names) sink.CustomEvent(n);
    }
    const std::string after = FormatUtcIso8601(std::chrono::system_clock::now());

    std::vector<std::string> lines = LinesOf(file);
    // Equal counts also show that the newline inside the third name was escaped and did not split
    // its line.
    ASSERT_EQ(lines.size(), names.size());
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < lines.size(); ++i) {
        // Checked on the raw text, since the order of keys is not kept by the parsed object.
        EXPECT_TRUE(lines[i].starts_with("{\"event\":")) << lines[i];
        nlohmann::json parsed = nlohmann::json::parse(lines[i]);
        ASSERT_EQ(parsed.size(), 2u) << lines[i];
        std::string time = parsed.at("time");
        EXPECT_TRUE(std::regex_match(time, iso)) << time;
        EXPECT_LE(before, time);  // same format, so text order is time order
        EXPECT_LE(time, after);
        if (i + 1 < names.size()) {
            EXPECT_EQ(parsed.at("event"), names[i]);
        }
    }
    // Each of the two invalid bytes, ff and fe, is replaced by U+FFFD, which is ef bf bd in UTF-8.
    // The text around them stays.
    EXPECT_EQ(nlohmann::json::parse(lines.back()).at("event"),
              "bad utf-8 \xef\xbf\xbd\xef\xbf\xbd end");
}

}  // namespace
}  // namespace parkade
