#pragma once
// The game's preference store: an SQLite database in the data folder with every entry mirrored
// in memory. Reads come from the mirror. Each write is committed (WAL, synchronous=FULL) before
// it returns, so a write that returned survives a crash or a kill of the process.
//
// Nothing here throws or stops the game:
// - Only a regular file is opened (a FIFO would block start-up). The file's schema may run
//   nothing: views and triggers are refused, prefs must be a plain table, and SQLite's defensive
//   mode is on. A file that breaks any of this, is not a database, fails its integrity check or
//   holds a table of another shape is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (one log line
//   names it); every entry that still reads is copied into the fresh store first (one line says
//   how many). An empty file becomes a new store, with one line saying so.
// - A database that cannot be opened, or opens read-only, leaves the store working from memory
//   for this run (one log line); a read-only one still gives its stored values.
// - A write that fails (full disk, I/O error, a lock held elsewhere) is logged once and reported
//   by unsavedReason(); the value stays in memory, is served, and is written again, with every
//   other unsaved one, on the next write that succeeds and once more when the store closes.
//
// Use from one thread. `log` must outlive the store.
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/pref_store.h"

namespace parkade {

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::filesystem::path& dbFile, const Log& log);

}  // namespace parkade
