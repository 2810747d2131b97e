// What every preference store does, run against the in-memory store and the SQLite one.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>

#include "engine/data/memory_pref_store.h"
#include "engine/data/sqlite_pref_store.h"
#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

using namespace std::string_literals;

// One way to make a store. The name becomes the suffix of the test names, so it may hold only
// letters, digits and underscores.
struct StoreKind {
    const char* name;
    bool onDisk;
};
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

// Runs each test body once per StoreKind, on a new store in a new folder, so no test sees
// another's keys.
class PrefStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // The sink goes in before the store is opened, so lines logged while opening count as
        // well.
        log_.AddSink(logLines_);
        store_ = GetParam().onDisk ? OpenSqlitePrefStore(dir_ / "prefs.sqlite3", log_)
                                   : MakeMemoryPrefStore();
    }
    // No test here may cause a log line. The message indexes lines[0] only when the check has
    // failed, which means there is at least one line.
    void TearDown() override { EXPECT_TRUE(logLines_->lines.empty()) << logLines_->lines[0]; }

    // Members are destroyed in reverse order, so store_ is closed before dir_ removes the folder
    // under it.
    test::TempDir dir_;
    Log log_;
    std::shared_ptr<MemoryLogSink> logLines_ = std::make_shared<MemoryLogSink>();
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreTest, MissingKeysGiveTheReadersDefault) {
    PrefStore& s = *store_;
    EXPECT_EQ(s.GetInt("Level"), 0);
    EXPECT_EQ(s.GetInt("Level", 1), 1);
    EXPECT_EQ(s.GetInt("Cash", -5), -5);
    EXPECT_EQ(s.GetString("State"), "");
    EXPECT_EQ(s.GetString("Controls", "Steering"), "Steering");
    EXPECT_TRUE(s.All().empty());
}

TEST_P(PrefStoreTest, KeysMatchExactly) {
    PrefStore& s = *store_;
    s.SetInt("Level", 3);
    EXPECT_EQ(s.GetInt("Level"), 3);
    // Near misses by case, by outer space and by length. Each must give the -1 passed in, which
    // the stored 3 cannot be mistaken for.
    for (const char* other : {"level", "LEVEL", " Level", "Level ", "Leve", "Levels"}) {
        EXPECT_EQ(s.GetInt(other, -1), -1) << '"' << other << '"';
    }
}

TEST_P(PrefStoreTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    PrefStore& s = *store_;
    s.SetInt("Sound", 1);
    s.SetString("Mode", "Snow");
    EXPECT_EQ(s.GetString("Sound", "fallback"), "fallback");
    EXPECT_EQ(s.GetString("Sound"), "");
    EXPECT_EQ(s.GetInt("Mode", 7), 7);
    EXPECT_EQ(s.GetInt("Mode"), 0);
    // The stored values are untouched by those reads.
    EXPECT_EQ(s.GetInt("Sound"), 1);
    EXPECT_EQ(s.GetString("Mode"), "Snow");
}

TEST_P(PrefStoreTest, WritingTheOtherTypeReplacesValueAndType) {
    PrefStore& s = *store_;
    s.SetInt("Key", 5);
    s.SetString("Key", "five");
    EXPECT_EQ(s.GetInt("Key", -1), -1);
    EXPECT_EQ(s.GetString("Key"), "five");
    s.SetInt("Key", 6);
    EXPECT_EQ(s.GetString("Key", "none"), "none");
    EXPECT_EQ(s.GetInt("Key"), 6);
    // Three writes that switch type twice leave one entry, not one per type.
    ASSERT_EQ(s.All().size(), 1u);
}

TEST_P(PrefStoreTest, KeepsAnyValueUnderAnyKey) {
    PrefStore& s = *store_;
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // Both ends of the 32-bit range, which a narrower or unsigned column would change.
    s.SetInt("min", kMin);
    s.SetInt("max", kMax);
    s.SetInt("", 42);
    s.SetString("PlayerName", "");
    s.SetString("unicode", "Žoë 駐車 🚗");
    EXPECT_EQ(s.GetInt("min"), kMin);
    EXPECT_EQ(s.GetInt("max"), kMax);
    EXPECT_EQ(s.GetInt(""), 42);
    EXPECT_EQ(s.GetString("PlayerName", "default"), "");  // stored empty is not missing
    EXPECT_EQ(s.GetString("unicode"), "Žoë 駐車 🚗");
}

TEST_P(PrefStoreTest, ListsEntriesSortedByKey) {
    PrefStore& s = *store_;
    s.SetString("State", "MainMenu");
    s.SetInt("Cash", 10);
    s.SetInt("Level", 2);
    // The second write must update the first, so the list holds three entries and Cash is 20. Keys
    // went in as State, Cash, Level, so insertion order would fail the checks below.
    s.SetInt("Cash", 20);
    std::vector<PrefEntry> all = s.All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Cash");
    EXPECT_EQ(all[0].value, PrefValue(20));
    EXPECT_EQ(all[1].key, "Level");
    EXPECT_EQ(all[2].key, "State");
    EXPECT_EQ(all[2].value, PrefValue("MainMenu"s));
}

// The last argument turns each parameter into a readable suffix, as in
// Stores/PrefStoreTest.KeysMatchExactly/Memory.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parkade
