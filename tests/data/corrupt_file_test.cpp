/*
 * Moves a database file aside under a name built from a given time, then checks the resulting
 * names and contents. The time is an argument, so the expected names can be written out in full.
 * Short text files stand in for the database, since its content is never parsed here.
 */
#include "engine/data/corrupt_file.h"

#include <gtest/gtest.h>

#include "engine/data/atomic_file.h"
#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

using test::ListFolder;

TEST(CorruptFile, MovesTheDatabaseWithItsCompanionsAndNeverOverwritesAnEarlierOne) {
    test::TempDir dir;
    const auto db = dir / "prefs.sqlite3";
    // 1798034400 seconds after the epoch is 2026-12-23 14:00:00 UTC, which gives the
    // 20261223-140000 in the names below.
    const std::chrono::system_clock::time_point when{std::chrono::seconds(1798034400)};
    std::string error;

    ASSERT_TRUE(WriteFileAtomically(db, std::string_view("first")));
    ASSERT_TRUE(WriteFileAtomically(dir / "prefs.sqlite3-wal", std::string_view("wal")));
    ASSERT_TRUE(WriteFileAtomically(dir / "prefs.sqlite3-shm", std::string_view("shm")));
    EXPECT_EQ(MoveCorruptDatabaseAside(db, when, &error),
              dir / "prefs.sqlite3.corrupt-20261223-140000");

    // The same time again finds its name taken, so "-2" is added and "first" survives. This round
    // has no companions.
    ASSERT_TRUE(WriteFileAtomically(db, std::string_view("second")));
    EXPECT_EQ(MoveCorruptDatabaseAside(db, when, &error),
              dir / "prefs.sqlite3.corrupt-20261223-140000-2");

    // The -wal and -shm endings stay last, after the time, matching how SQLite names a database's
    // companions.
    EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{
                                          "prefs.sqlite3.corrupt-20261223-140000",
                                          "prefs.sqlite3.corrupt-20261223-140000-2",
                                          "prefs.sqlite3.corrupt-20261223-140000-shm",
                                          "prefs.sqlite3.corrupt-20261223-140000-wal",
                                      }));
    EXPECT_EQ(ReadWholeFile(dir / "prefs.sqlite3.corrupt-20261223-140000"), "first");
    EXPECT_EQ(ReadWholeFile(dir / "prefs.sqlite3.corrupt-20261223-140000-wal"), "wal");
    EXPECT_EQ(ReadWholeFile(dir / "prefs.sqlite3.corrupt-20261223-140000-2"), "second");
}

TEST(CorruptFile, AMissingFileCannotBeMoved) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(MoveCorruptDatabaseAside(dir / "prefs.sqlite3", {}, &error), std::nullopt);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace parkade
