/*
 * Checks which addresses OpenUrl lets through to the desktop's opener and how a program is
 * started. OpenUrl takes the spawning function as an argument, so the tests give it one that
 * records the argument lists and starts nothing. An address is either refused with a reason before
 * that function is called, or handed to it whole. SpawnDetached is also run for real, with a
 * program that does not exist and with one that does.
 */
#include "engine/services/open_url.h"

#include <gtest/gtest.h>

namespace parkade {
namespace {

struct SpawnRecorder {
    std::vector<std::vector<std::string>> calls;
    bool succeed = true;
    // The function holds a pointer to this recorder, which must outlive it. succeed is read at
    // each call, and a failing call is recorded too.
    SpawnFunction Fn() {
        return [this](const std::string& program, const std::vector<std::string>& args,
                      std::string& error) {
            EXPECT_EQ(program, "xdg-open");
            calls.push_back(args);
            if (!succeed) error = "cannot start xdg-open: No such file or directory";
            return succeed;
        };
    }
};

TEST(OpenUrl, RefusesEverythingButAbsoluteWebAndStoreAddresses) {
    // Among these are other schemes, shell characters, white space, a missing scheme or host, and
    // a leading dash, which a program could read as an option.
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://x; rm -rf ~",
        "http://x;rm",
        "https://x/$(reboot)",
        "https://x/`id`",
        "http://x|cat",
        "https://x&y",
        "https://x/\"quoted\"",
        "https://x/a b",
        "https://x/\nsecond",
        "example.com/page",
        "/usr/bin/xterm",
        "-e http://x",
        "ftp://host/file",
        "http://",
        "https:///path",
        "market:details",
        "data:text/html,hi",
    };
    SpawnRecorder spawn;
    for (const char* url : refused) {
        std::string reason;
        EXPECT_FALSE(OpenUrl(url, reason, spawn.Fn())) << url;
        EXPECT_FALSE(reason.empty()) << url;
    }
    EXPECT_TRUE(spawn.calls.empty()) << "nothing refused may reach the opener";
}

TEST(OpenUrl, PassesAnAcceptedAddressAsOneArgument) {
    // The upper-case row shows that the case of the scheme does not matter.
    const char* accepted[] = {
        "https://example.com/privacy?lang=en#top",
        "HTTP://EXAMPLE.COM",
        "market://details?id=com.example.parkade",
    };
    SpawnRecorder spawn;
    for (const char* url : accepted) {
        std::string reason;
        EXPECT_TRUE(OpenUrl(url, reason, spawn.Fn())) << url << ": " << reason;
    }
    ASSERT_EQ(spawn.calls.size(), 3u);
    // The list starts with the program's own name, as argv does, so the address is the second
    // entry.
    EXPECT_EQ(spawn.calls[0], (std::vector<std::string>{"xdg-open", accepted[0]}));
}

TEST(OpenUrl, ReportsAnOpenerThatCannotStart) {
    SpawnRecorder spawn;
    spawn.succeed = false;
    std::string reason;
    EXPECT_FALSE(OpenUrl("https://example.com", reason, spawn.Fn()));
    EXPECT_NE(reason.find("xdg-open"), std::string::npos);

    // The failed start has to come back to the caller as a reason that names the program.
    EXPECT_FALSE(SpawnDetached("parkade-no-such-program", {"parkade-no-such-program"}, reason));
    EXPECT_NE(reason.find("parkade-no-such-program"), std::string::npos);
}

TEST(OpenUrl, SpawnsARealProgramWithoutAShell) {
    // `true` with a shell-looking argument: it would only misbehave if a shell parsed it.
    std::string reason;
    EXPECT_TRUE(SpawnDetached("true", {"true", "; exit 1"}, reason)) << reason;
}

}  // namespace
}  // namespace parkade
