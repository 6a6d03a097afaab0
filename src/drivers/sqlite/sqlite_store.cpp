#include "drivers/sqlite/sqlite_store.h"

#include "drivers/sqlite/store_location.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace mw {

enum class SqliteStore::ValueKind : int { Int = 1, Float = 2 };

namespace {

using Database = SqliteStore::Database;
using Statement = SqliteStore::Statement;

// "MWv1". Marks the file as ours, so that another program's database is not taken for one.
constexpr std::int64_t kApplicationId = 0x4D577631;
constexpr std::int64_t kSchemaVersion = 1;
// Pragmas take no bound parameters, so the values above are spelled out here.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value NOT NULL);"
    "PRAGMA application_id = 1297577521;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// How SQLite records the table created above.
constexpr const char* kExpectedTable = "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, kind "
                                       "INTEGER NOT NULL, value NOT NULL)";
constexpr const char* kReadValue = "SELECT value FROM progress WHERE key = ?1 AND kind = ?2";
constexpr const char* kWriteValue =
    "INSERT OR REPLACE INTO progress(key, kind, value) VALUES (?1, ?2, ?3)";
constexpr int kKeyParameter = 1;
constexpr int kKindParameter = 2;
constexpr int kValueParameter = 3;

// Long enough to wait out another instance's write, short enough not to freeze the game.
constexpr int kBusyTimeoutMilliseconds = 1000;

enum class Verdict {
  Valid,    // one of our stores
  Fresh,    // an empty database, ready to be initialised
  Invalid,  // not a store of ours, or damaged: to be moved aside
  Unusable, // may be fine, but cannot be used now: left where it is
};

struct Inspection {
  Verdict verdict;
  std::string reason;
};

struct Candidate {
  Database database; // set only when the verdict is Valid
  Verdict verdict;
  std::string reason;
};

// Clears a statement for its next use when the current one ends.
class StatementReset {
public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;
  ~StatementReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

private:
  sqlite3_stmt* statement_;
};

// These failures say nothing about the file itself.
bool isTransient(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
         primary == SQLITE_INTERRUPT;
}

Inspection failure(sqlite3* database, int rc) {
  return {isTransient(rc) ? Verdict::Unusable : Verdict::Invalid, sqlite3_errmsg(database)};
}

Statement prepare(sqlite3* database, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
  return Statement(raw);
}

int bindKey(sqlite3_stmt* statement, std::string_view key) {
  // A null pointer would bind NULL rather than the empty key.
  const char* const text = key.empty() ? "" : key.data();
  // Without a destructor SQLite uses the text only until the statement is reset, which every
  // use does before the key goes away.
  return sqlite3_bind_text64(statement, kKeyParameter, text, key.size(), nullptr, SQLITE_UTF8);
}

// The first column of the first row; 0 when there is no row.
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

// The first column of the first row; empty when there is no row.
int queryText(sqlite3* database, const char* sql, std::string& text) {
  int rc = SQLITE_OK;
  const Statement statement = prepare(database, sql, rc);
  if (rc != SQLITE_OK) {
    return rc;
  }
  rc = sqlite3_step(statement.get());
  const unsigned char* column =
      rc == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
  text = column == nullptr ? "" : reinterpret_cast<const char*>(column);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads only, so that a file which is not ours is moved aside exactly as it was found.
Inspection inspect(sqlite3* database) {
  std::int64_t applicationId = 0;
  std::int64_t schemaVersion = 0;
  std::int64_t tableCount = 0;
  for (const auto& [sql, value] : {std::pair{"PRAGMA application_id", &applicationId},
                                   std::pair{"PRAGMA user_version", &schemaVersion},
                                   std::pair{"SELECT count(*) FROM sqlite_master", &tableCount}}) {
    if (const int rc = queryInteger(database, sql, *value); rc != SQLITE_OK) {
      return failure(database, rc);
    }
  }
  if (applicationId == 0 && schemaVersion == 0 && tableCount == 0) {
    return {Verdict::Fresh, {}};
  }
  if (applicationId != kApplicationId) {
    return {Verdict::Invalid, "it is a database of another program"};
  }
  if (schemaVersion != kSchemaVersion) {
    return {Verdict::Invalid, "it has unknown layout version " + std::to_string(schemaVersion)};
  }
  std::string text;
  if (const int rc = queryText(
          database, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'progress'",
          text);
      rc != SQLITE_OK) {
    return failure(database, rc);
  }
  if (text != kExpectedTable) {
    return {Verdict::Invalid, "its progress table is missing or has another layout"};
  }
  if (const int rc = queryText(database, "PRAGMA quick_check(1)", text); rc != SQLITE_OK) {
    return failure(database, rc);
  }
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return {Verdict::Invalid, "integrity check failed: " + text};
  }
  return {Verdict::Valid, {}};
}

// With synchronous=FULL every commit is on disk before the write returns, in either
// journal mode; WAL is preferred, but some file systems cannot share its index.
int makeDurable(sqlite3* database) {
  const int rc = sqlite3_exec(database, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    return rc;
  }
  return sqlite3_exec(database, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

int createSchema(sqlite3* database) {
  return sqlite3_exec(database, kCreateSchema, nullptr, nullptr, nullptr);
}

void setCheckpointOnClose(sqlite3* database, bool enabled) {
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1,
                    static_cast<int*>(nullptr));
}

Database openConnection(const std::string& path, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database database(raw);
  if (rc != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
  // Closing would otherwise fold a foreign or broken journal into the file, or delete it,
  // before the file is moved aside.
  setCheckpointOnClose(raw, false);
  return database;
}

bool pathExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Turns a valid or fresh database into one ready for reads and writes.
Candidate makeReady(Database database, const Inspection& inspection) {
  sqlite3* const raw = database.get();
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return {nullptr, Verdict::Unusable, "it cannot be written"};
  }
  setCheckpointOnClose(raw, true);
  int rc = makeDurable(raw);
  if (rc == SQLITE_OK && inspection.verdict == Verdict::Fresh) {
    rc = createSchema(raw);
  }
  if (rc != SQLITE_OK) {
    return {nullptr, Verdict::Unusable, sqlite3_errmsg(raw)};
  }
  return {std::move(database), Verdict::Valid, {}};
}

Candidate openCandidate(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    return {nullptr, Verdict::Unusable, "it is a folder"};
  }
  std::string error;
  Database database = openConnection(path, error);
  if (!database) {
    return {nullptr, pathExists(path) ? Verdict::Invalid : Verdict::Unusable, error};
  }
  const Inspection inspection = inspect(database.get());
  if (inspection.verdict != Verdict::Valid && inspection.verdict != Verdict::Fresh) {
    return {nullptr, inspection.verdict, inspection.reason};
  }
  return makeReady(std::move(database), inspection);
}

std::string createParentFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, error);
  }
  return error ? "cannot create its folder: " + error.message() : "";
}

std::tm localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

struct Rename {
  std::string from;
  std::string to;
};

// Moves the file and its companions together, or none of them: a journal left behind next
// to a fresh database would be replayed into it.
std::string moveAside(const std::string& path, const std::string& aside) {
  std::vector<Rename> renames{{path, aside}};
  for (const char* suffix : kStoreCompanionSuffixes) {
    if (pathExists(path + suffix)) {
      renames.push_back({path + suffix, aside + suffix});
    }
  }
  for (std::size_t done = 0; done < renames.size(); ++done) {
    std::error_code error;
    std::filesystem::rename(renames[done].from, renames[done].to, error);
    if (error) {
      for (std::size_t undo = done; undo-- > 0;) {
        std::error_code ignored;
        std::filesystem::rename(renames[undo].to, renames[undo].from, ignored);
      }
      return "cannot rename '" + renames[done].from + "': " + error.message();
    }
  }
  return {};
}

std::unique_ptr<SqliteStore> fallBackToMemory(const std::string& path, const std::string& reason,
                                              std::ostream& warnings) {
  warnings << "mergewave: cannot keep progress in '" << path << "' (" << reason
           << "); progress is kept in memory and lost when the game quits\n";
  return SqliteStore::openInMemory(warnings);
}

} // namespace

void SqliteStore::Closer::operator()(sqlite3* database) const {
  sqlite3_close_v2(database);
}

void SqliteStore::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(Database database, Statement read, Statement write, std::string path,
                         std::ostream& warnings)
    : database_(std::move(database)), read_(std::move(read)), write_(std::move(write)),
      path_(std::move(path)), warnings_(warnings) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::fromReadyDatabase(Database database, std::string path,
                                                            std::ostream& warnings,
                                                            std::string& error) {
  int rc = SQLITE_OK;
  Statement read = prepare(database.get(), kReadValue, rc);
  Statement write = rc == SQLITE_OK ? prepare(database.get(), kWriteValue, rc) : nullptr;
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(database.get());
    return nullptr;
  }
  return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(database), std::move(read),
                                                      std::move(write), std::move(path), warnings));
}

std::unique_ptr<SqliteStore> SqliteStore::openInMemory(std::ostream& warnings) {
  std::string error;
  Database database = openConnection(":memory:", error);
  if (!database || createSchema(database.get()) != SQLITE_OK) {
    return nullptr;
  }
  return fromReadyDatabase(std::move(database), {}, warnings, error);
}

std::unique_ptr<SqliteStore> SqliteStore::openFile(const std::string& path,
                                                   std::ostream& warnings) {
  if (const std::string error = createParentFolder(path); !error.empty()) {
    return fallBackToMemory(path, error, warnings);
  }
  Candidate candidate = openCandidate(path);
  if (candidate.verdict == Verdict::Invalid) {
    const std::string aside = asideStorePath(path, localTimeNow(), pathExists);
    if (const std::string error = moveAside(path, aside); !error.empty()) {
      return fallBackToMemory(
          path, "it is not a valid store (" + candidate.reason + ") and " + error, warnings);
    }
    warnings << "mergewave: progress file '" << path << "' is not a valid store ("
             << candidate.reason << "); moved it to '" << aside
             << "' and started with fresh progress\n";
    candidate = openCandidate(path);
  }
  if (candidate.verdict != Verdict::Valid) {
    return fallBackToMemory(path, candidate.reason, warnings);
  }
  std::string error;
  std::unique_ptr<SqliteStore> store =
      fromReadyDatabase(std::move(candidate.database), path, warnings, error);
  return store ? std::move(store) : fallBackToMemory(path, error, warnings);
}

bool SqliteStore::findValue(std::string_view key, ValueKind kind) {
  sqlite3_stmt* const read = read_.get();
  int rc = bindKey(read, key);
  if (rc == SQLITE_OK) {
    rc = sqlite3_bind_int(read, kKindParameter, static_cast<int>(kind));
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(read);
  }
  if (rc == SQLITE_ROW) {
    return true;
  }
  if (rc != SQLITE_DONE) {
    warnAboutFailure("read", key, sqlite3_errmsg(database_.get()));
  }
  return false;
}

void SqliteStore::finishWrite(std::string_view key, int rc) {
  sqlite3_stmt* const write = write_.get();
  if (rc == SQLITE_OK) {
    rc = bindKey(write, key);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(write);
  }
  if (rc != SQLITE_DONE) {
    warnAboutFailure("save", key, sqlite3_errmsg(database_.get()));
  }
}

void SqliteStore::warnAboutFailure(std::string_view action, std::string_view key,
                                   std::string_view reason) {
  warnings_ << "mergewave: could not " << action << " progress key '" << key << "' in '"
            << (isInMemory() ? std::string_view("memory") : std::string_view(path_))
            << "': " << reason << '\n';
}

std::int32_t SqliteStore::getInt(std::string_view key) {
  const StatementReset reset(read_.get());
  if (!findValue(key, ValueKind::Int) || sqlite3_column_type(read_.get(), 0) != SQLITE_INTEGER) {
    return 0;
  }
  const std::int64_t value = sqlite3_column_int64(read_.get(), 0);
  const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                    value <= std::numeric_limits<std::int32_t>::max();
  return fits ? static_cast<std::int32_t>(value) : 0;
}

float SqliteStore::getFloat(std::string_view key) {
  const StatementReset reset(read_.get());
  if (!findValue(key, ValueKind::Float) || sqlite3_column_type(read_.get(), 0) != SQLITE_FLOAT) {
    return 0.0f;
  }
  return static_cast<float>(sqlite3_column_double(read_.get(), 0));
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
  const StatementReset reset(write_.get());
  int rc = sqlite3_bind_int(write_.get(), kKindParameter, static_cast<int>(ValueKind::Int));
  if (rc == SQLITE_OK) {
    rc = sqlite3_bind_int(write_.get(), kValueParameter, value);
  }
  finishWrite(key, rc);
}

void SqliteStore::setFloat(std::string_view key, float value) {
  // SQLite turns NaN into NULL; keeping the previous value beats storing a broken one.
  if (std::isnan(value)) {
    warnAboutFailure("save", key, "NaN is not a value");
    return;
  }
  const StatementReset reset(write_.get());
  int rc = sqlite3_bind_int(write_.get(), kKindParameter, static_cast<int>(ValueKind::Float));
  if (rc == SQLITE_OK) {
    // A double holds every float exactly, so the value reads back with the same bits.
    rc = sqlite3_bind_double(write_.get(), kValueParameter, static_cast<double>(value));
  }
  finishWrite(key, rc);
}

} // namespace mw
