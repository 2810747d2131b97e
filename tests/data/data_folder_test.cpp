/*
 * Checks how the data folder is picked and created. ChooseDataFolder takes the flag and both
 * environment values as arguments, so a table can cover its order of choice without changing the
 * process. ResolveDataFolder reads the real environment when it gets no flag, and creates the
 * folder too. Environment and umask belong to the whole process, so the tests put them back.
 */
#include "engine/data/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/data/atomic_file.h"
#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

using std::filesystem::path;
using test::TempDir;

TEST(DataFolder, ChoosesFlagThenAbsoluteXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<path> flag;
        const char* xdg;
        const char* home;
        path expected;
    };
    // The flag is used as given, while the other two sources get a subfolder: "/xdg" becomes
    // "/xdg/parkade".
    const Case cases[] = {
        {"flag wins", path("/d/flag"), "/xdg", "/home/p", "/d/flag"},
        {"relative flag kept", path("rel/dir"), nullptr, "/home/p", "rel/dir"},
        {"xdg when set", std::nullopt, "/xdg", "/home/p", "/xdg/parkade"},
        {"relative xdg ignored", std::nullopt, "xdg/rel", "/home/p",
         "/home/p/.local/share/parkade"},
        {"empty xdg ignored", std::nullopt, "", "/home/p", "/home/p/.local/share/parkade"},
        {"home when no xdg", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/parkade"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDataFolder(c.flag, c.xdg, c.home), c.expected) << c.name;
    }
}

TEST(DataFolder, NothingToChooseFromIsAnError) {
    EXPECT_THROW(ChooseDataFolder(std::nullopt, "relative", nullptr), DataFolderError);
    EXPECT_THROW(ChooseDataFolder(std::nullopt, nullptr, ""), DataFolderError);
    // An empty flag is an error of its own and does not fall through to the usable "/xdg".
    EXPECT_THROW(ChooseDataFolder(path(), "/xdg", "/home/p"), DataFolderError);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv or unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was not set, so it is removed again rather than set to
    // "".
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Not a copy: the name must outlive this object, as the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

// Gives 0 when stat fails, so a missing folder cannot pass for one with mode 0700.
mode_t ModeOf(const path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(DataFolder, CreatesEveryMissingFolderPrivately) {
    TempDir dir;
    mode_t oldMask = ::umask(0);  // so a too-open mode would show
    path made = ResolveDataFolder(dir / "a/b/parkade");
    ::umask(oldMask);

    EXPECT_EQ(made, dir / "a/b/parkade");
    for (const char* part : {"a", "a/b", "a/b/parkade"}) {
        EXPECT_EQ(ModeOf(dir / part), 0700u) << part;
    }
}

TEST(DataFolder, KeepsAnExistingFolderAsItIs) {
    TempDir dir;
    // The mode is set by chmod afterwards, since the umask does not apply to it.
    std::filesystem::create_directory(dir / "mine");
    ::chmod((dir / "mine").c_str(), 0755);
    EXPECT_EQ(ResolveDataFolder(dir / "mine"), dir / "mine");
    EXPECT_EQ(ModeOf(dir / "mine"), 0755u);
}

TEST(DataFolder, UsesTheEnvironment) {
    TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
        EXPECT_EQ(ResolveDataFolder(std::nullopt), dir / "parkade");
    }
    // With this variable unset the choice falls to HOME; a value from the machine running the test
    // would win otherwise.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", dir.path().c_str());
    EXPECT_EQ(ResolveDataFolder(std::nullopt), dir / ".local/share/parkade");
    EXPECT_EQ(ModeOf(dir / ".local/share/parkade"), 0700u);
}

TEST(DataFolder, AFileInTheWayIsAClearError) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir / "file", std::string_view("x")));
    try {
        // A regular file cannot hold a folder, so creation fails and the message must name both
        // path and reason.
        ResolveDataFolder(dir / "file/parkade");
        FAIL() << "no error";
    } catch (const DataFolderError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find((dir / "file/parkade").string()), std::string::npos) << message;
        EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace parkade
