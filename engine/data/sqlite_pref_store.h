#pragma once
// The game's preference store: an SQLite database in the data folder with every entry mirrored
// in memory. Reads come from the mirror. Each write is committed (WAL, synchronous=FULL) before
// it returns, so a write that returned survives a crash or a kill of the process.
//
// Nothing here throws or stops the game:
// - A file that is not a database, fails its integrity check or holds a table of another shape
//   is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (one log line names it) and the store starts
//   empty on a fresh file.
// - A database that cannot be opened, or opens read-only, leaves the store working from memory
//   for this run (one log line); a read-only one still gives its stored values.
// - A write that fails (full disk, I/O error) is logged once; the value stays in memory and is
//   written again, with every other unsaved one, on the next write that succeeds.
//
// Use from one thread. `log` must outlive the store.
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/pref_store.h"

namespace parkade {

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::filesystem::path& dbFile, const Log& log);

}  // namespace parkade
