/*
 * Moves a damaged file to a free name beside it by renaming, so its content is kept without a
 * copy. The name is chosen first, then the main file is moved, and a database's companions follow
 * last; if either of the first two steps fails, the companions are not touched. Failure reasons
 * are written through `error`, which must point to a string.
 */
#include "engine/data/corrupt_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/data/utc_time.h"

namespace parkade {
namespace {

// lstat does not follow links, so a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// "<from>.corrupt-<time>", or with "-2", "-3", ... when that name (or its "-wal", for a
// database) is taken.
std::optional<std::string> FreeAsideName(const std::string& from,
                                         std::chrono::system_clock::time_point now,
                                         std::string* error) {
    const std::string base = from + ".corrupt-" + FormatUtcCompact(now);
    std::string to = base;
    // rename replaces an existing target, so a free name is needed to keep earlier moved files.
    // With the base name and "-2" taken, the result ends in "-3"; after "-1000" the search gives
    // up.
    for (int n = 2; Exists(to) || Exists(to + "-wal"); ++n) {
        if (n > 1000) {
            *error = "no free name next to " + from;
            return std::nullopt;
        }
        to = base + "-" + std::to_string(n);
    }
    return to;
}

bool RenameAside(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    *error = "cannot rename " + from + ": " + std::strerror(errno);
    return false;
}

}  // namespace

std::optional<std::filesystem::path> MoveCorruptDatabaseAside(
    const std::filesystem::path& dbFile, std::chrono::system_clock::time_point now,
    std::string* error) {
    const std::string from = dbFile.string();
    std::optional<std::string> to = FreeAsideName(from, now, error);
    if (!to || !RenameAside(from, *to, error)) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = from + suffix;
        if (!Exists(companion)) continue;
        if (::rename(companion.c_str(), (*to + suffix).c_str()) == 0) continue;
        // Kept for the message, since unlink and lstat may change errno.
        int err = errno;
        ::unlink(companion.c_str());
        // A "-shm" that stays behind is tolerated, because SQLite can rebuild that index from the
        // log.
        if (Exists(companion) && std::strcmp(suffix, "-wal") == 0) {
            *error = "cannot move or delete " + companion + ": " + std::strerror(err);
            return std::nullopt;
        }
    }
    return std::filesystem::path(*to);
}

std::optional<std::filesystem::path> MoveCorruptFileAside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point now,
    std::string* error) {
    const std::string from = file.string();
    std::optional<std::string> to = FreeAsideName(from, now, error);
    if (!to || !RenameAside(from, *to, error)) return std::nullopt;
    return std::filesystem::path(*to);
}

}  // namespace parkade
