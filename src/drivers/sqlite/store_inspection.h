#pragma once

#include "drivers/sqlite/sqlite_handles.h"

#include <chrono>
#include <string>

namespace mw {

// What a look at a store file, that changes nothing in it, found.
enum class StoreVerdict {
  Missing,  // there is no file: a fresh store can be made
  Fresh,    // a database with nothing in it yet, or an empty file, as a first start that
            // stopped early leaves it: made a store, nothing said
  Valid,    // one of our stores
  Damaged,  // SQLite finds it broken, it holds values the store never writes, or an
            // unfinished journal that is not ours lies beside it: to be moved aside and what it
            // still holds kept
  Unknown,  // ours, in a layout this version does not know: to be moved aside, nothing kept
  Foreign,  // another program's database: never ours to move or write, so it is left as it is
  Unusable, // cannot be read now (in use, unreadable, full disk, a folder): left as it is
};

struct StoreInspection {
  StoreVerdict verdict = StoreVerdict::Missing;
  std::string reason;
  // SQLite's result code when a failure of SQLite's decided it.
  int code = 0;
  // A connection that reads the file as it was found; set only when it is Valid.
  Database reader;
};

// Looks at the store at `path` with a connection that never writes it: a journal that would
// have to be rolled back into the file counts against it rather than being played into it.
// When a full disk or an unreadable companion file keeps SQLite from reading it that way, and
// no write-ahead log holds anything, the main file alone is read. A lock of another program's
// is waited for up to `busyTimeout`.
StoreInspection inspectStoreFile(const std::string& path, std::chrono::milliseconds busyTimeout);

// SQLite's own word that a file is not a database or is corrupt; every other failure (a full
// disk, an I/O error, a lock, a permission) says nothing about the file.
bool isDamageCode(int rc);

} // namespace mw
