// The SQLite preference store on real files: restarts, kills, damaged and unwritable databases.
#include "engine/data/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <regex>

#include "engine/data/atomic_file.h"
#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

using namespace std::string_literals;
using test::ListFolder;

// Gives each test its own folder, database path and captured log. The members are public because
// the Damage functions below get the fixture from outside and use dbFile_ and RawSql.
class SqlitePrefStoreTest : public ::testing::Test {
public:
    SqlitePrefStoreTest() { log_.AddSink(logLines_); }

    // Reads dbFile_ at each call, so a test can reopen the same file or point the path elsewhere
    // first.
    std::unique_ptr<PrefStore> Open() { return OpenSqlitePrefStore(dbFile_, log_); }
    const std::vector<std::string>& LogLines() const { return logLines_->lines; }

    // Runs SQL on the database file directly, as another program would.
    void RawSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied before SQLite frees its buffer, and the connection is closed
        // before the check, since a failed ASSERT returns from here at once.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // Declared first and so destroyed last, after the members that follow it.
    test::TempDir dir_;
    std::filesystem::path dbFile_ = dir_ / "prefs.sqlite3";
    Log log_;
    std::shared_ptr<MemoryLogSink> logLines_ = std::make_shared<MemoryLogSink>();
};

// Keys and values that would break a store that spliced them into SQL text.
const std::vector<std::pair<std::string, std::string>> kTrickyStrings = {
    {"'); DROP TABLE prefs; --", "Robert'); DROP TABLE prefs;--"},
    {"it's \"quoted\"", "semi;colon;"},
    {"", "empty key"},
    {"new\nline", "tab\there"},
    {"nul\0inside"s, "value\0with nul"s},
    {"Žoë 駐車", "🚗"},
    {"%s %d ?1 :name", "?"},
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveARestart) {
    {
        auto store = Open();
        store->SetInt("Level", 4);
        // The lowest 32-bit value, written as a subtraction because the literal 2147483648 does
        // not fit an int.
        store->SetInt("Cash", -2147483647 - 1);
        store->SetString("State", "LevelSelection");
        // The same key goes from number to text, and the reopened store must know it only as text.
        store->SetInt("Changes", 1);
        store->SetString("Changes", "to text");
        for (const auto& [key, value] : kTrickyStrings) store->SetString(key, value);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->GetInt("Cash"), -2147483647 - 1);
    EXPECT_EQ(store->GetString("State"), "LevelSelection");
    EXPECT_EQ(store->GetString("Changes"), "to text");
    EXPECT_EQ(store->GetInt("Changes", -1), -1);
    for (const auto& [key, value] : kTrickyStrings) EXPECT_EQ(store->GetString(key), value) << key;
    // Level, Cash, State and Changes make 4, with Changes counted once though it was written
    // twice. The 7 tricky pairs bring it to 11.
    EXPECT_EQ(store->All().size(), 4 + kTrickyStrings.size());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(SqlitePrefStoreTest, AWriteThatReturnedSurvivesAKill) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the store itself, because an SQLite connection must not be carried
        // across a fork.
        auto store = Open();
        store->SetInt("Cash", 1234);
        store->SetString("Mode", "Night");
        store->SetInt("Cash", 1235);
        ::kill(::getpid(), SIGKILL);  // no destructor, no close, no checkpoint
        // Reached only if the kill fails. The parent then sees a normal exit and fails the test,
        // and _exit runs no destructors, so the child does not remove the folder the parent still
        // uses.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this check a child that ended early for another reason could be taken for a store
    // that lost its writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    auto store = Open();
    // The later of the two writes to Cash must be the one that lasted.
    EXPECT_EQ(store->GetInt("Cash"), 1235);
    EXPECT_EQ(store->GetString("Mode"), "Night");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(SqlitePrefStoreTest, UsesWriteAheadLogging) {
    // The temporary store is closed at the end of this statement. WAL mode is recorded in the
    // database file, so the separate connection below can still read it.
    Open()->SetInt("Level", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before sqlite3_finalize. The statement
    // in turn must be finalized before sqlite3_close, which refuses to close while one is open.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Ways a database file can be damaged; each is set up after one good run wrote "Level" = 3.
struct Damage {
    const char* name;
    std::function<void(SqlitePrefStoreTest&)> apply;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Joins the file fixture with a Damage parameter, so the test below runs once for each kind of
// damage.
class DamagedStoreTest : public SqlitePrefStoreTest,
                         public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheGameStartsEmpty) {
    {
        auto store = Open();
        store->SetInt("Level", 3);
        // The extra rows give the database more content for the damage at offset 4096 to land on.
        for (int i = 0; i < 300; ++i) store->SetString("filler " + std::to_string(i), "x");
    }
    // The store above is closed by now, so the damage is done to a file that no connection holds.
    GetParam().apply(*this);
    // Taken after the damage and before the next open, because opening moves the file away. The
    // moved copy must match these bytes exactly.
    std::optional<std::string> damaged = ReadWholeFile(dbFile_);

    auto store = Open();
    ASSERT_EQ(LogLines().size(), 1u);
    std::smatch match;
    // The suffix is a date and a time, as in prefs.sqlite3.corrupt-20261223-140000. The group
    // captures the whole file name, which is then looked up in the folder.
    const std::regex expected(
        "Preference store was corrupt and was moved aside to "
        "(prefs\\.sqlite3\\.corrupt-\\d{8}-\\d{6})");
    ASSERT_TRUE(std::regex_match(LogLines()[0], match, expected)) << LogLines()[0];
    const std::string movedName = match[1];
    EXPECT_EQ(ReadWholeFile(dir_ / movedName), damaged) << "the damaged bytes are kept";

    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("Level", 1);
    // Closes the new store so that the value read next comes from the file and not from memory.
    store.reset();

    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Level"), 1);
    // The count covers both opens, so it stays at 1 only if the second open logged nothing.
    EXPECT_EQ(LogLines().size(), 1u) << "the fresh file is not corrupt";
    std::vector<std::string> files = ListFolder(dir_.path());
    EXPECT_NE(std::find(files.begin(), files.end(), movedName), files.end());
}

// Changes bytes in place and leaves the rest of the file as it was. Mode "r+b" needs an existing
// file and does not empty it, as "wb" would.
void Overwrite(const std::filesystem::path& file, long offset, const std::string& bytes) {
    FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The first two cases break the bytes, and the last two leave a valid SQLite file whose prefs
// table lacks columns the store needs. DamagedPages spares the first 4096 bytes and overwrites
// 4096 to 12287, so the file still begins like a database.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](SqlitePrefStoreTest& t) {
                   ASSERT_TRUE(WriteFileAtomically(t.dbFile_, std::string(5000, '\x5a')));
               }},
        Damage{
            "DamagedPages",
            [](SqlitePrefStoreTest& t) { Overwrite(t.dbFile_, 4096, std::string(8192, '\xab')); }},
        Damage{"TableOfAnotherShape",
               [](SqlitePrefStoreTest& t) {
                   t.RawSql("DROP TABLE prefs; CREATE TABLE prefs (name TEXT, data BLOB)");
               }},
        Damage{"MissingColumn",
               [](SqlitePrefStoreTest& t) { t.RawSql("ALTER TABLE prefs DROP COLUMN svalue"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, ADamagedFileTakesItsWriteAheadLogAlong) {
    ASSERT_TRUE(WriteFileAtomically(dbFile_, std::string_view("not a database at all")));
    // A log left under the old name would sit beside the new database as if it were its own, so it
    // has to move together with the damaged file.
    ASSERT_TRUE(WriteFileAtomically(dir_ / "prefs.sqlite3-wal", std::string_view("old log")));

    auto store = Open();
    ASSERT_EQ(LogLines().size(), 1u);
    store->SetString("State", "MainMenu");
    std::vector<std::string> files = ListFolder(dir_.path());
    // Looks for the moved log by its two fixed parts, since the time in the middle differs from
    // run to run.
    auto moved = std::find_if(files.begin(), files.end(), [](const std::string& f) {
        return f.find(".corrupt-") != std::string::npos && f.ends_with("-wal");
    });
    ASSERT_NE(moved, files.end());
    EXPECT_EQ(ReadWholeFile(dir_ / *moved), "old log");
}

TEST_F(SqlitePrefStoreTest, RowsItCannotReadAreSkipped) {
    Open()->SetInt("Level", 2);
    // Three rows that are bad in different ways: 9999999999 is over the 32-bit maximum of
    // 2147483647, the second has 7 where the others have 1, and the third has text in the place of
    // its number. Each is skipped alone, and Level stays readable.
    RawSql(
        "INSERT INTO prefs VALUES ('huge', 1, 9999999999, NULL);"
        "INSERT INTO prefs VALUES ('no kind', 7, 1, 'x');"
        "INSERT INTO prefs VALUES ('text as int', 1, 'abc', NULL)");
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(store->All().size(), 1u);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0], "Preference store skipped 3 entries it could not read");
}

// Works the same for root: no permission bit can make a regular file act as a folder.
TEST_F(SqlitePrefStoreTest, AStoreThatCannotBeOpenedWorksFromMemory) {
    ASSERT_TRUE(WriteFileAtomically(dir_ / "file", std::string_view("x")));
    // The path runs through a regular file, so SQLite can neither open nor create a database
    // there. It is set before Open, which reads it.
    dbFile_ = dir_ / "file" / "prefs.sqlite3";

    auto store = Open();
    store->SetInt("Cash", 50);
    store->SetString("State", "MainMenu");
    // A second write to the same key shows that values held in memory are replaced too.
    store->SetInt("Cash", 60);
    EXPECT_EQ(store->GetInt("Cash"), 60);
    EXPECT_EQ(store->GetString("State"), "MainMenu");
    ASSERT_EQ(LogLines().size(), 1u) << "one line, not one per write";
    EXPECT_TRUE(LogLines()[0].starts_with("Preference store could not be opened ("))
        << LogLines()[0];
    EXPECT_TRUE(LogLines()[0].ends_with("); changes last until the game closes")) << LogLines()[0];
}

// Limits the size of any file this process writes, so the next write fails as on a full disk.
// Unlike permission bits, this also stops root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Keeps both limits as they were, for the destructor to put back.
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process
        // Starting from the old values leaves the hard limit alone. Only the soft one drops, and a
        // process may raise that again without privileges.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first. With the old signal handler restored before it, a write in
        // between could still end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(SqlitePrefStoreTest, FailedWritesAreLoggedOnceAndSavedWhenTheDiskRecovers) {
    auto store = Open();
    // Saved before the limit applies, so the store has opened and written normally once and the
    // failures below come from the limit alone.
    store->SetInt("Cash", 1);
    int32_t cashSeen = 0;
    std::string modeSeen;
    {
        // Checks wait until the limit is gone: a failure message sent to a file would be lost.
        FileSizeLimit full(1);
        // Three failing writes in a row: the first logs the failure and the others stay silent,
        // while reads already return the new values.
        store->SetInt("Cash", 2);
        store->SetString("Mode", "Snow");
        store->SetInt("Gold", 7);
        cashSeen = store->GetInt("Cash");
        modeSeen = store->GetString("Mode");
    }
    EXPECT_EQ(cashSeen, 2);
    EXPECT_EQ(modeSeen, "Snow");
    ASSERT_EQ(LogLines().size(), 1u) << "one line, not one per write";
    EXPECT_TRUE(LogLines()[0].starts_with("Preference store could not save (")) << LogLines()[0];

    // The first write that succeeds logs the recovery and also brings the file up to date with the
    // values that failed earlier. The reopened store below proves it with Cash, Mode and Gold.
    store->SetInt("Points", 9);
    ASSERT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[1], "Preference store is saving again");
    store.reset();

    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Cash"), 2);
    EXPECT_EQ(reopened->GetString("Mode"), "Snow");
    EXPECT_EQ(reopened->GetInt("Gold"), 7);
    EXPECT_EQ(reopened->GetInt("Points"), 9);
}

// Root ignores permission bits, so this one can only run as a user.
TEST_F(SqlitePrefStoreTest, AReadOnlyDatabaseGivesItsValues) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write to a read-only file";
    Open()->SetInt("Level", 5);
    ::chmod(dbFile_.c_str(), 0400);
    ::chmod(dir_.path().c_str(), 0500);

    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 5);
    // The new value is held for this run although the file cannot take it, and the log still gets
    // only one line.
    store->SetInt("Level", 6);
    EXPECT_EQ(store->GetInt("Level"), 6);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_TRUE(LogLines()[0].starts_with("Preference store is read-only (")) << LogLines()[0];
}

}  // namespace
}  // namespace parkade
