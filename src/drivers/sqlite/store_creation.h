#pragma once

#include <chrono>
#include <sqlite3.h>
#include <string>

namespace mw {

// Commits reach the disk before a write returns, through a write-ahead log when the file
// system can share its index between connections. SQLite's result code.
int makeDurable(sqlite3* database);

// Makes the progress table and marks the file as ours, when it is not yet. SQLite's result
// code.
int createSchemaIfMissing(sqlite3* database);

// Makes a new store at `path`, which does not exist yet, whole or not at all: it is made
// beside it and moved in when complete, so that neither a kill during a first start nor another
// game starting at the same moment ever finds half a store there. True when a store is at
// `path` now, whoever made it; false, leaving nothing at `path`, when it could not be made
// that way (the caller may still make it in place).
bool createStoreWhole(const std::string& path, std::chrono::milliseconds busyTimeout);

} // namespace mw
