#include "engine/data/corrupt_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/data/utc_time.h"

namespace parkade {
namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::filesystem::path> MoveCorruptDatabaseAside(
    const std::filesystem::path& dbFile, std::chrono::system_clock::time_point now,
    std::string* error) {
    const std::string from = dbFile.string();
    const std::string base = from + ".corrupt-" + FormatUtcCompact(now);
    std::string to = base;
    for (int n = 2; Exists(to) || Exists(to + "-wal"); ++n) {
        if (n > 1000) {
            *error = "no free name next to " + from;
            return std::nullopt;
        }
        to = base + "-" + std::to_string(n);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        *error = "cannot rename " + from + ": " + std::strerror(errno);
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = from + suffix;
        if (!Exists(companion)) continue;
        if (::rename(companion.c_str(), (to + suffix).c_str()) == 0) continue;
        int err = errno;
        ::unlink(companion.c_str());
        if (Exists(companion) && std::strcmp(suffix, "-wal") == 0) {
            *error = "cannot move or delete " + companion + ": " + std::strerror(err);
            return std::nullopt;
        }
    }
    return std::filesystem::path(to);
}

}  // namespace parkade
