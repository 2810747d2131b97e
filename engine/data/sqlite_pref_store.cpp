#include "engine/data/sqlite_pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <limits>
#include <optional>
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

enum class FileKind { Missing, Empty, Database, SomethingElse, NotRegular };

// What lies at `file`, found without blocking: a FIFO or a device is never opened for reading,
// and a file swapped for one between the check and the read is caught by the second look.
FileKind Inspect(const std::filesystem::path& file) {
    static constexpr std::string_view kMagic("SQLite format 3\0", 16);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return FileKind::Missing;  // or for SQLite to report
    if (!S_ISREG(st.st_mode)) return FileKind::NotRegular;
    if (st.st_size == 0) return FileKind::Empty;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileKind::Missing;
    char head[16] = {};
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = ::read(fd, head, sizeof head);
    else st.st_mode = 0;
    ::close(fd);
    if (!S_ISREG(st.st_mode)) return FileKind::NotRegular;
    if (got <= 0) return got == 0 ? FileKind::Empty : FileKind::Missing;
    return std::string_view(head, static_cast<size_t>(got)) == kMagic ? FileKind::Database
                                                                       : FileKind::SomethingElse;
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

// The short reason a player is shown when values cannot be saved.
std::string SaveFailureReason(int rc, const char* message) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the save file";
        case SQLITE_READONLY: return "the save file is read-only";
        default: return message ? message : "the save file cannot be written";
    }
}

// SQLite reports a write refused for want of room as a plain write error when the refusal came
// from a quota or the process's file-size limit rather than the disk itself (and does not keep
// errno); for the player these are all a full disk.
bool NoRoomToGrow(const std::filesystem::path& dbFile) {
    constexpr uint64_t kSlack = 64 * 1024;
    struct statvfs fs {};
    if (::statvfs(dbFile.parent_path().empty() ? "." : dbFile.parent_path().c_str(), &fs) == 0 &&
        uint64_t{fs.f_bavail} * fs.f_frsize < kSlack)
        return true;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    for (const char* suffix : {"", "-wal"}) {
        struct stat st {};
        std::string file = dbFile.string() + suffix;
        if (::stat(file.c_str(), &st) == 0 && uint64_t(st.st_size) + kSlack >= limit.rlim_cur)
            return true;
    }
    return false;
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

class SqlitePrefStore final : public PrefStore {
public:
    explicit SqlitePrefStore(const Log& log) : log_(log) {}

    // The last chance for values an earlier write could not save (the disk may have room now).
    ~SqlitePrefStore() override {
        if (!upsert_ || unsaved_.empty()) return;
        const size_t count = unsaved_.size();
        if (WriteAll(nullptr)) {
            log_.Write("Preference store saved its unsaved changes on closing");
        } else {
            log_.Write("Preference store could not save " + std::to_string(count) +
                       " changes on closing (" + lastError_ + ")");
        }
    }

    void SetUnsavedReason(std::string reason) { reason_ = std::move(reason); }
    bool startedOnEmptyFile() const { return startedOnEmptyFile_; }

    OpenStatus Open(const std::filesystem::path& dbFile, std::string* reason) {
        dbFile_ = dbFile;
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
    std::string_view unsavedReason() const override { return reason_; }

    // Every entry that can still be read from a damaged database, read one row at a time from
    // each end of the key order so that one bad page costs only the rows it holds. Opens the file
    // read-only and leaves it as it was. Nothing when the file is no database at all.
    std::optional<std::vector<PrefEntry>> Salvage(const std::filesystem::path& dbFile) {
        if (Inspect(dbFile) != FileKind::Database) return std::nullopt;
        PrefMirror found;
        // Read-only with its write-ahead log first; without it (no lock file can be made) as the
        // main file alone.
        for (const std::string& name :
             {dbFile.string(), "file:" + UriPath(dbFile) + "?immutable=1"}) {
            try {
                OpenDb(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
                if (CheckSchema(/*refuseExtras=*/false) && HasColumns() &&
                    !ReadInOrder("ASC", ">", found))
                    ReadInOrder("DESC", "<", found);
                db_.reset();
                break;
            } catch (const OpenFailure&) {
                db_.reset();
            }
        }
        return found.All();
    }

    // Puts salvaged entries back and saves them in one transaction.
    void Restore(const std::vector<PrefEntry>& entries) {
        for (const PrefEntry& e : entries) {
            if (const int32_t* i = std::get_if<int32_t>(&e.value)) mirror_.SetInt(e.key, *i);
            else mirror_.SetString(e.key, std::get<std::string>(e.value));
            unsaved_.emplace(e.key);
        }
        if (upsert_ && !unsaved_.empty()) AfterWrite(WriteAll(nullptr), nullptr);
    }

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
        // write over it; whatever that file held, it is not ours to overwrite. Opening a FIFO
        // would block start-up for good.
        switch (Inspect(dbFile)) {
            case FileKind::NotRegular:
                throw OpenFailure{OpenStatus::Corrupt, "not a regular file"};
            case FileKind::SomethingElse: throw OpenFailure{OpenStatus::Corrupt, "not a database"};
            case FileKind::Empty: startedOnEmptyFile_ = true; break;
            default: break;
        }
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
        CheckSchema(/*refuseExtras=*/true);

        bool intact = true;
        Query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (text == nullptr || std::string_view(text) != "ok") intact = false;
        });
        if (!intact) throw OpenFailure{OpenStatus::Corrupt, "integrity check failed"};

        if (!CheckSchema(true) || !HasColumns()) Query(kCreateTable, [](sqlite3_stmt*) {});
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
        if (Inspect(dbFile) != FileKind::Database) throw OpenFailure{OpenStatus::Unavailable, ""};
        OpenDb("file:" + UriPath(dbFile) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (CheckSchema(true) && HasColumns()) Load();
    }

    void OpenDb(const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        Check(rc);
        sqlite3_busy_timeout(db_.get(), 1000);  // another copy of the game may hold the lock
        // The file may come from anywhere: nothing in its schema may run code of its own.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    }

    // False when there is no prefs table yet. Our store holds one plain table and nothing that
    // runs: a view (which can be an endless query) or a trigger makes the file corrupt, and so
    // does a prefs that is not a table. `refuseExtras` off lets a salvage read past them.
    bool CheckSchema(bool refuseExtras) const {
        std::string prefsType;
        bool extras = false;
        Query("SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* s) {
            auto type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            std::string_view t = type ? type : "";
            if (t == "view" || t == "trigger") extras = true;
            if (name != nullptr && strcasecmp(name, "prefs") == 0) prefsType = t;
        });
        if (extras && refuseExtras) {
            throw OpenFailure{OpenStatus::Corrupt, "the file holds views or triggers"};
        }
        if (!prefsType.empty() && prefsType != "table") {
            throw OpenFailure{OpenStatus::Corrupt, "prefs is not a table"};
        }
        return !prefsType.empty();
    }

    // True when the prefs table has our columns; throws a corruption when it has others.
    bool HasColumns() const {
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
            if (!ReadRow(s, mirror_)) ++skipped;
        });
        if (skipped > 0) {
            log_.Write("Preference store skipped " + std::to_string(skipped) +
                       " entries it could not read");
        }
    }

    // Takes one (key, kind, ivalue, svalue) row into `into`; false for a row of no known kind.
    static bool ReadRow(sqlite3_stmt* s, PrefMirror& into) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string_view key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int kind = sqlite3_column_int(s, 1);
        if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return false;
            into.SetInt(key, static_cast<int32_t>(v));
            return true;
        }
        if (kind == kKindString && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            into.SetString(key, std::string_view(text ? text : "",
                                                 static_cast<size_t>(sqlite3_column_bytes(s, 3))));
            return true;
        }
        return false;
    }

    // Steps through the rows one key at a time in `order`, each found by a fresh look-up past the
    // last key, until the end (true) or the first row that fails to read (false).
    bool ReadInOrder(const char* order, const char* past, PrefMirror& into) {
        const std::string columns = "SELECT key, kind, ivalue, svalue FROM prefs ";
        StmtPtr first = Prepare((columns + "ORDER BY key " + order + " LIMIT 1").c_str());
        StmtPtr next = Prepare(
            (columns + "WHERE key " + past + " ?1 ORDER BY key " + order + " LIMIT 1").c_str());
        std::string key;
        sqlite3_stmt* s = first.get();
        for (;;) {
            int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) return true;
            if (rc != SQLITE_ROW) return false;
            ReadRow(s, into);
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            key.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            sqlite3_reset(s);
            s = next.get();
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        }
    }

    // Runs a cached statement once; keeps SQLite's message when it fails.
    bool Step(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            lastError_ = sqlite3_errmsg(db_.get());
            const int code = sqlite3_extended_errcode(db_.get());
            lastReason_ = code == SQLITE_IOERR_WRITE && NoRoomToGrow(dbFile_)
                              ? "the disk is full"
                              : SaveFailureReason(code, lastError_.c_str());
        }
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

    // Writes `key` (when given) and every value an earlier failed write left unsaved, in one
    // transaction.
    bool WriteAll(const std::string_view* key) {
        if (!Step(begin_.get())) return false;
        bool ok = key == nullptr || WriteEntry(*key);
        for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = WriteEntry(*it);
        if (ok) ok = Step(commit_.get());
        if (!ok && sqlite3_get_autocommit(db_.get()) == 0) {
            std::string kept = lastError_, keptReason = lastReason_;
            Step(rollback_.get());
            lastError_ = kept;
            lastReason_ = keptReason;
        }
        return ok;
    }

    void Persist(std::string_view key) {
        if (!upsert_) return;  // working from memory for this run; reason_ says why
        AfterWrite(unsaved_.empty() ? WriteEntry(key) : WriteAll(&key), &key);
    }

    void AfterWrite(bool saved, const std::string_view* key) {
        if (saved) {
            unsaved_.clear();
            if (!reason_.empty()) log_.Write("Preference store is saving again");
            reason_.clear();
            return;
        }
        if (key) unsaved_.emplace(*key);
        if (reason_.empty()) {
            log_.Write("Preference store could not save (" + lastError_ +
                       "); unsaved changes are kept and saved once a write succeeds");
        }
        if (reason_ != lastReason_) reason_ = lastReason_;
    }

    const Log& log_;
    std::filesystem::path dbFile_;
    PrefMirror mirror_;
    DbPtr db_;  // declared before the statements, so they are finalized before it closes
    StmtPtr upsert_, begin_, commit_, rollback_;
    std::string lastError_, lastReason_;
    std::string reason_;  // empty while every write is saved
    bool startedOnEmptyFile_ = false;
    std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> unsaved_;
};

}  // namespace

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::filesystem::path& dbFile,
                                               const Log& log) {
    auto store = std::make_unique<SqlitePrefStore>(log);
    std::string reason;
    OpenStatus status = store->Open(dbFile, &reason);
    if (status == OpenStatus::Corrupt) {
        // Whatever rows still read are kept before the file is moved aside.
        std::optional<std::vector<PrefEntry>> saved = store->Salvage(dbFile);
        std::string moveError;
        auto moved = MoveCorruptDatabaseAside(dbFile, std::chrono::system_clock::now(), &moveError);
        if (!moved) {
            log.Write("Preference store is corrupt (" + reason + ") and could not be moved aside (" +
                      moveError + "); changes last until the game closes");
            if (saved) store->Restore(*saved);
            store->SetUnsavedReason("the save file is damaged");
            return store;
        }
        log.Write("Preference store was corrupt and was moved aside to " +
                  moved->filename().string());
        status = store->Open(dbFile, &reason);
        if (status == OpenStatus::Corrupt) status = OpenStatus::Unavailable;
        if (saved) {
            store->Restore(*saved);
            log.Write("Preference store kept " + std::to_string(saved->size()) +
                      " entries that could still be read from the damaged file");
        }
    }
    if (status == OpenStatus::ReadOnly) {
        log.Write("Preference store is read-only (" + reason +
                  "); changes last until the game closes");
        store->SetUnsavedReason("the save file is read-only");
    } else if (status != OpenStatus::Ok) {
        log.Write("Preference store could not be opened (" + reason +
                  "); changes last until the game closes");
        store->SetUnsavedReason("the save file cannot be opened");
    } else if (store->startedOnEmptyFile()) {
        log.Write("Preference store file was empty; the game starts with a new store");
    }
    return store;
}

}  // namespace parkade
