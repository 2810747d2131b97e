#pragma once
// Moving a damaged database or data file out of the way, so the game can start on a fresh one while the old
// file stays on disk for anyone who wants to look at it.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace parkade {

// Renames `dbFile` to "<dbFile>.corrupt-YYYYMMDD-HHMMSS" (UTC, from `now`; "-2", "-3", ... is
// added if that name is taken), and its "-wal" and "-shm" companions to the same new name plus
// their suffix, so SQLite can still read them together. Returns the new path of the database,
// or nothing (and a reason in `error`) when it could not be moved. A "-wal" that cannot be moved
// is deleted: left behind, SQLite would replay it into the fresh database.
std::optional<std::filesystem::path> MoveCorruptDatabaseAside(
    const std::filesystem::path& dbFile, std::chrono::system_clock::time_point now,
    std::string* error);

// Renames a damaged data file of the game's own (no companions) to
// "<file>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3", ... if that name is taken. Returns the new
// path, or nothing (and a reason in `error`) when it could not be moved.
std::optional<std::filesystem::path> MoveCorruptFileAside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point now,
    std::string* error);

}  // namespace parkade
