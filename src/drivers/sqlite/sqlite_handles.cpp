/*
 * Opens SQLite connections and compiles statements into owning handles, passing SQLite's result
 * codes back to the caller. The two query helpers build on `prepare`: they take one step, copy the
 * first column out and let the handle finalise the statement on return. Their output is left
 * untouched when the statement does not compile.
 */
#include "drivers/sqlite/sqlite_handles.h"

#include <sqlite3.h>

namespace mw {
namespace {

// A file name as a URI, so that parameters can follow it; only what a URI gives a meaning to
// is escaped.
std::string fileUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    // Unescaped, a '?' would start the parameters early and a '#' would cut them off. '#' is 0x23,
    // so "a#b" becomes "a%23b".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

} // namespace

void SqliteCloser::operator()(sqlite3* database) const {
  // Unlike plain close, this accepts statements still open: the connection lingers until the last
  // is finalised.
  sqlite3_close_v2(database);
}

void SqliteCloser::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Database openDatabase(const std::string& path, const OpenMode mode,
                      const std::chrono::milliseconds busyTimeout, int& rc, std::string& error) {
  sqlite3* raw = nullptr;
  if (mode == OpenMode::ReadWrite) {
    rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else if (mode == OpenMode::ReadOnly) {
    rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  } else {
    rc = sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &raw,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  // Owned before `rc` is checked, because a failed open usually still yields a connection that
  // must be closed.
  Database database(raw);
  if (rc != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
  return database;
}

Statement prepare(sqlite3* database, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
  return Statement(raw);
}

int queryInteger(sqlite3* database, const char* sql, std::int64_t& value) {
  int rc = SQLITE_OK;
  const Statement statement = prepare(database, sql, rc);
  if (rc != SQLITE_OK) {
    return rc;
  }
  rc = sqlite3_step(statement.get());
  value = rc == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryText(sqlite3* database, const char* sql, std::string& text) {
  int rc = SQLITE_OK;
  const Statement statement = prepare(database, sql, rc);
  if (rc != SQLITE_OK) {
    return rc;
  }
  rc = sqlite3_step(statement.get());
  const unsigned char* column =
      rc == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
  // The text belongs to the statement, so it is copied before the statement goes; NULL becomes
  // empty.
  text = column == nullptr ? "" : reinterpret_cast<const char*>(column);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace mw
