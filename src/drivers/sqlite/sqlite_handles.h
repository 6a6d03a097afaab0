#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// Owning handles of SQLite's objects.
struct SqliteCloser {
  void operator()(sqlite3* database) const;
  void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

// How SQLite opens a file for us.
enum class OpenMode {
  ReadWrite, // created when missing; journals are replayed as usual
  ReadOnly,  // never written; a journal that would need rolling back makes it fail
  Immutable, // the main file alone, as it lies: no journal, no write-ahead log, no locks
};

// Null, with `error` (and `rc`) set, when it cannot be opened. A statement that meets another
// connection's lock tries again for up to `busyTimeout` before it fails as busy.
Database openDatabase(const std::string& path, OpenMode mode, std::chrono::milliseconds busyTimeout,
                      int& rc, std::string& error);

Statement prepare(sqlite3* database, const char* sql, int& rc);

// The first column of the first row; 0 or empty when there is no row.
int queryInteger(sqlite3* database, const char* sql, std::int64_t& value);
int queryText(sqlite3* database, const char* sql, std::string& text);

} // namespace mw
