#include "drivers/sqlite/store_recovery.h"

#include "drivers/sqlite/sqlite_handles.h"
#include "drivers/sqlite/store_layout.h"

#include <sqlite3.h>

namespace mw {
namespace {

using Values = std::map<std::string, StoredValue, std::less<>>;

Values readWith(const std::string& path, const OpenMode mode,
                const std::chrono::milliseconds busyTimeout) {
  Values values;
  int rc = SQLITE_OK;
  std::string error;
  const Database database = openDatabase(path, mode, busyTimeout, rc, error);
  if (!database) {
    return values;
  }
  const std::string sql = std::string("SELECT key, kind, value FROM progress NOT INDEXED WHERE ") +
                          store_layout::kRowIsSound + " ORDER BY rowid";
  const Statement rows = prepare(database.get(), sql.c_str(), rc);
  if (rc != SQLITE_OK) {
    return values;
  }
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(rows.get(), 0);
    if (key == nullptr) {
      continue;
    }
    const int bytes = sqlite3_column_bytes(rows.get(), 0);
    const std::string name(reinterpret_cast<const char*>(key), static_cast<std::size_t>(bytes));
    values.insert_or_assign(
        name, sqlite3_column_int(rows.get(), 1) == store_layout::kIntKind
                  ? StoredValue::ofInt(sqlite3_column_int(rows.get(), 2))
                  : StoredValue::ofFloat(static_cast<float>(sqlite3_column_double(rows.get(), 2))));
  }
  return values;
}

} // namespace

Values readRecoverableValues(const std::string& path, const std::chrono::milliseconds busyTimeout) {
  // As SQLite would read the file, its write-ahead log included; then the main file alone,
  // which is all there is to read when the log or a journal beside it is not the file's own.
  Values asFound = readWith(path, OpenMode::ReadOnly, busyTimeout);
  Values mainFileAlone = readWith(path, OpenMode::Immutable, busyTimeout);
  return mainFileAlone.size() > asFound.size() ? mainFileAlone : asFound;
}

} // namespace mw
