#include "engine/data/sqlite_pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <limits>
#include <string>
#include <unordered_set>

#include "engine/data/corrupt_file.h"
#include "engine/data/pref_mirror.h"

namespace parkade {
namespace {

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Values of the `kind` column.
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, "
    "svalue TEXT) WITHOUT ROWID";

struct Column {
    const char* name;
    const char* type;
};
constexpr std::array<Column, 4> kColumns{
    {{"key", "TEXT"}, {"kind", "INTEGER"}, {"ivalue", "INTEGER"}, {"svalue", "TEXT"}}};

enum class OpenStatus { Ok, ReadOnly, Corrupt, Unavailable };

// Thrown inside Open() only, to unwind to its one place that sorts failures out.
struct OpenFailure {
    OpenStatus status;
    std::string reason;
};

// True for a non-empty file that does not start as every SQLite database does.
bool HoldsSomethingElse(const std::filesystem::path& file) {
    static constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // missing, or for SQLite to report
    char head[16] = {};
    in.read(head, sizeof head);
    std::streamsize got = in.gcount();
    return got > 0 && std::string_view(head, static_cast<size_t>(got)) != kMagic;
}

// `path` as the path part of a "file:" address: every byte but a few safe ones percent-encoded.
std::string UriPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

class SqlitePrefStore final : public PrefStore {
public:
    explicit SqlitePrefStore(const Log& log) : log_(log) {}

    OpenStatus Open(const std::filesystem::path& dbFile, std::string* reason) {
        try {
            OpenOrThrow(dbFile);
            return OpenStatus::Ok;
        } catch (const OpenFailure& failure) {
            *reason = failure.reason;
            CloseAndClear();
            if (failure.status == OpenStatus::Corrupt) return OpenStatus::Corrupt;
        }
        // It cannot be written here; still give the player what was stored.
        try {
            LoadReadOnlyOrThrow(dbFile);
            db_.reset();
            return OpenStatus::ReadOnly;
        } catch (const OpenFailure&) {
            CloseAndClear();
            return OpenStatus::Unavailable;
        }
    }

    int32_t GetInt(std::string_view key, int32_t def) const override {
        return mirror_.GetInt(key, def);
    }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return mirror_.GetString(key, def);
    }
    void SetInt(std::string_view key, int32_t value) override {
        if (mirror_.SetInt(key, value)) Persist(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (mirror_.SetString(key, value)) Persist(key);
    }
    std::vector<PrefEntry> All() const override { return mirror_.All(); }

private:
    void CloseAndClear() {
        upsert_.reset();
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        db_.reset();
        mirror_.Clear();
    }

    [[noreturn]] void Throw(int rc) const {
        std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
        throw OpenFailure{IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Unavailable, reason};
    }

    void Check(int rc) const {
        if (rc != SQLITE_OK) Throw(rc);
    }

    StmtPtr Prepare(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        StmtPtr stmt(raw);
        Check(rc);
        return stmt;
    }

    // Runs a statement to its end, calling `onRow` for each row.
    template <typename OnRow>
    void Query(const char* sql, OnRow onRow) const {
        StmtPtr stmt = Prepare(sql);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
        if (rc != SQLITE_DONE) Throw(rc);
    }

    void OpenOrThrow(const std::filesystem::path& dbFile) {
        // SQLite itself takes a file shorter than one page for an empty database and would
        // write over it; whatever that file held, it is not ours to overwrite.
        if (HoldsSomethingElse(dbFile)) throw OpenFailure{OpenStatus::Corrupt, "not a database"};
        // Private like every file of the data folder: SQLite would create it 0644, and gives its
        // write-ahead log and index files the mode of the database file.
        if (int fd = ::open(dbFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
            ::close(fd);
        OpenDb(dbFile.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // A write-protected file is opened read-only without an error.
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            throw OpenFailure{OpenStatus::Unavailable, "the file is write-protected"};
        }
        Query("PRAGMA journal_mode=WAL", [](sqlite3_stmt*) {});
        Query("PRAGMA synchronous=FULL", [](sqlite3_stmt*) {});

        bool intact = true;
        Query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (text == nullptr || std::string_view(text) != "ok") intact = false;
        });
        if (!intact) throw OpenFailure{OpenStatus::Corrupt, "integrity check failed"};

        if (!HasTable()) Query(kCreateTable, [](sqlite3_stmt*) {});
        Load();

        upsert_ = Prepare(
            "INSERT OR REPLACE INTO prefs (key, kind, ivalue, svalue) VALUES (?1, ?2, ?3, ?4)");
        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
        rollback_ = Prepare("ROLLBACK");
    }

    // Reads the entries without writing anything, not even the lock or index files SQLite keeps
    // next to a database. Entries still in the write-ahead log after a crash are not seen.
    void LoadReadOnlyOrThrow(const std::filesystem::path& dbFile) {
        OpenDb("file:" + UriPath(dbFile) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (HasTable()) Load();
    }

    void OpenDb(const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        Check(rc);
        sqlite3_busy_timeout(db_.get(), 1000);  // another copy of the game may hold the lock
    }

    // False when there is no table yet; throws a corruption when there is one of another shape.
    bool HasTable() const {
        size_t count = 0;
        bool matches = true;
        Query("SELECT name, type FROM pragma_table_info('prefs')", [&](sqlite3_stmt* s) {
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            auto type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (count >= kColumns.size() || name == nullptr || type == nullptr ||
                strcasecmp(name, kColumns[count].name) != 0 ||
                strcasecmp(type, kColumns[count].type) != 0) {
                matches = false;
            }
            ++count;
        });
        if (count == 0) return false;
        if (!matches || count != kColumns.size()) {
            throw OpenFailure{OpenStatus::Corrupt, "the prefs table has an unknown layout"};
        }
        return true;
    }

    void Load() {
        int skipped = 0;
        Query("SELECT key, kind, ivalue, svalue FROM prefs", [&](sqlite3_stmt* s) {
            auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string_view key(keyText ? keyText : "",
                                 static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            int kind = sqlite3_column_int(s, 1);
            if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v >= std::numeric_limits<int32_t>::min() &&
                    v <= std::numeric_limits<int32_t>::max()) {
                    mirror_.SetInt(key, static_cast<int32_t>(v));
                    return;
                }
            } else if (kind == kKindString && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
                mirror_.SetString(
                    key, std::string_view(text ? text : "",
                                          static_cast<size_t>(sqlite3_column_bytes(s, 3))));
                return;
            }
            ++skipped;
        });
        if (skipped > 0) {
            log_.Write("Preference store skipped " + std::to_string(skipped) +
                       " entries it could not read");
        }
    }

    // Runs a cached statement once; keeps SQLite's message when it fails.
    bool Step(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError_ = sqlite3_errmsg(db_.get());
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    bool WriteEntry(std::string_view key) {
        const auto* entry = mirror_.Find(key);
        if (entry == nullptr) return true;
        sqlite3_stmt* s = upsert_.get();
        // The mirror's own strings outlive the step, so SQLite need not copy them.
        sqlite3_bind_text(s, 1, entry->first.data(), static_cast<int>(entry->first.size()),
                          SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(&entry->second)) {
            sqlite3_bind_int(s, 2, kKindInt);
            sqlite3_bind_int(s, 3, *i);
            sqlite3_bind_null(s, 4);
        } else {
            const std::string& text = std::get<std::string>(entry->second);
            sqlite3_bind_int(s, 2, kKindString);
            sqlite3_bind_null(s, 3);
            sqlite3_bind_text(s, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return Step(s);
    }

    // Writes `key` and every value an earlier failed write left unsaved, in one transaction.
    bool WriteWithUnsaved(std::string_view key) {
        if (!Step(begin_.get())) return false;
        bool ok = WriteEntry(key);
        for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = WriteEntry(*it);
        if (ok) ok = Step(commit_.get());
        if (!ok && sqlite3_get_autocommit(db_.get()) == 0) {
            std::string kept = lastError_;
            Step(rollback_.get());
            lastError_ = kept;
        }
        return ok;
    }

    void Persist(std::string_view key) {
        if (!upsert_) return;  // working from memory for this run
        bool saved = unsaved_.empty() ? WriteEntry(key) : WriteWithUnsaved(key);
        if (saved) {
            unsaved_.clear();
            if (failing_) log_.Write("Preference store is saving again");
            failing_ = false;
            return;
        }
        unsaved_.emplace(key);
        if (!failing_) {
            log_.Write("Preference store could not save (" + lastError_ +
                       "); unsaved changes last until the game closes");
        }
        failing_ = true;
    }

    const Log& log_;
    PrefMirror mirror_;
    DbPtr db_;  // declared before the statements, so they are finalized before it closes
    StmtPtr upsert_, begin_, commit_, rollback_;
    bool failing_ = false;
    std::string lastError_;
    std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> unsaved_;
};

}  // namespace

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::filesystem::path& dbFile,
                                               const Log& log) {
    auto store = std::make_unique<SqlitePrefStore>(log);
    std::string reason;
    OpenStatus status = store->Open(dbFile, &reason);
    if (status == OpenStatus::Corrupt) {
        std::string moveError;
        auto moved = MoveCorruptDatabaseAside(dbFile, std::chrono::system_clock::now(), &moveError);
        if (!moved) {
            log.Write("Preference store is corrupt and could not be moved aside (" + moveError +
                      "); changes last until the game closes");
            return store;
        }
        log.Write("Preference store was corrupt and was moved aside to " +
                  moved->filename().string());
        status = store->Open(dbFile, &reason);
    }
    if (status == OpenStatus::ReadOnly) {
        log.Write("Preference store is read-only (" + reason +
                  "); changes last until the game closes");
    } else if (status != OpenStatus::Ok) {
        log.Write("Preference store could not be opened (" + reason +
                  "); changes last until the game closes");
    }
    return store;
}

}  // namespace parkade
