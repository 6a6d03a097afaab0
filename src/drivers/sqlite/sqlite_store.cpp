/*
 * Keeps progress by recording each change in `pending_`, which is cleared only after a commit has
 * put its values in the file. Outside a file transaction, reads look there first and then in the
 * file; inside one they go straight to the file. Nested transactions are counted, and the
 * outermost pair takes the lock and commits. Opening sorts the file by its inspection verdict,
 * then tries to get a writable connection; while there is none, each flush tries again.
 */
#include "drivers/sqlite/sqlite_store.h"

#include "drivers/sqlite/store_creation.h"
#include "drivers/sqlite/store_inspection.h"
#include "drivers/sqlite/store_layout.h"
#include "drivers/sqlite/store_location.h"
#include "drivers/sqlite/store_recovery.h"
#include "engine/storable_float.h"

#include <ctime>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sqlite3.h>
#include <utility>

namespace mw {
namespace {

constexpr const char* kReadValue = "SELECT value FROM progress WHERE key = ?1 AND kind = ?2";
constexpr const char* kWriteValue =
    "INSERT OR REPLACE INTO progress(key, kind, value) VALUES (?1, ?2, ?3)";
constexpr int kKeyParameter = 1;
constexpr int kKindParameter = 2;
constexpr int kValueParameter = 3;

// Clears a statement for its next use when the current one ends.
class StatementReset {
public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;
  // Runs on every way out of a caller. A read left standing on its row would keep its snapshot of
  // the file open, and a key bound without a copy would leave a stale pointer in the statement.
  ~StatementReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

private:
  sqlite3_stmt* statement_;
};

int bindKey(sqlite3_stmt* statement, std::string_view key) {
  // A null pointer would bind NULL rather than the empty key.
  const char* const text = key.empty() ? "" : key.data();
  // Without a destructor SQLite uses the text only until the statement is reset, which every
  // use does before the key goes away.
  return sqlite3_bind_text64(statement, kKeyParameter, text, key.size(), nullptr, SQLITE_UTF8);
}

int run(sqlite3* database, const char* sql) {
  return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

bool pathExists(const std::string& path) {
  std::error_code ignored;
  // The link itself is examined, so a dangling symbolic link counts as a name already taken.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string createParentFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  // A bare file name has no parent folder, and there is nothing to create for it.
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
      // Undoes the renames that succeeded, newest first. If the third of three fails, `done` is 2
      // and the loop restores entries 1 and 0.
      for (std::size_t undo = done; undo-- > 0;) {
        std::error_code ignored;
        std::filesystem::rename(renames[undo].to, renames[undo].from, ignored);
      }
      return "cannot rename '" + renames[done].from + "': " + error.message();
    }
  }
  return {};
}

std::string keptValues(const std::map<std::string, StoredValue, std::less<>>& values) {
  if (values.empty()) {
    return "started with fresh progress";
  }
  std::string names;
  for (const auto& entry : values) {
    names += (names.empty() ? "" : ", ") + entry.first;
  }
  // Two values under "a" and "b" give "kept the 2 values it still held (a, b)".
  return "kept the " + std::to_string(values.size()) + (values.size() == 1 ? " value" : " values") +
         " it still held (" + names + ")";
}

std::string keyList(const std::map<std::string, StoredValue, std::less<>>& values) {
  std::string names;
  for (const auto& entry : values) {
    names += (names.empty() ? "'" : ", '") + entry.first + "'";
  }
  return names;
}

constexpr const char* kMemoryOnly = "this run's progress is kept in memory and lost when the "
                                    "game quits";

} // namespace

SqliteStore::SqliteStore(std::string path, const bool keepsFile, std::ostream& warnings,
                         const SqliteStoreOptions& options)
    : path_(std::move(path)), keepsFile_(keepsFile), warnings_(warnings), options_(options) {}

SqliteStore::~SqliteStore() {
  if (!keepsFile_ || pending_.empty()) {
    return;
  }
  // A transaction still open here is rolled back first, because `flush` begins its own and SQLite
  // allows no BEGIN inside another. Nothing is lost by that: `pending_` still holds the
  // transaction's writes, and they go into the final commit.
  transactionDepth_ = 0;
  abandonFileTransaction();
  const std::size_t waiting = pending_.size();
  if (!flush()) {
    warnings_ << "mergewave: " << waiting << (waiting == 1 ? " change" : " changes")
              << " of this run's progress could not be saved in '" << path_ << "' (" << failing_
              << ") and " << (waiting == 1 ? "is" : "are") << " lost\n";
  }
}

std::unique_ptr<SqliteStore> SqliteStore::openInMemory(std::ostream& warnings,
                                                       const std::string_view whyNoFile) {
  // With `keepsFile_` false and no connection, `pending_` is the whole store: `flush` returns
  // before writing, so nothing ever clears it.
  std::unique_ptr<SqliteStore> store(new SqliteStore({}, false, warnings, {}));
  if (!whyNoFile.empty()) {
    store->tell("cannot keep progress (" + std::string(whyNoFile) + "); " + kMemoryOnly);
  }
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::openFile(const std::string& path, std::ostream& warnings,
                                                   const SqliteStoreOptions& options) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, true, warnings, options));
  if (const std::string error = createParentFolder(path); !error.empty()) {
    store->keepsFile_ = false;
    store->tell("cannot keep progress in '" + path + "' (" + error + "); " + kMemoryOnly);
    return store;
  }
  StoreInspection seen = inspectStoreFile(path, options.busyTimeout);
  // Inspected again after creation, since the file now there may be another game's with values in
  // it. If creation fails the verdict stays Missing, and `openForWriting` below makes the store in
  // place.
  if (seen.verdict == StoreVerdict::Missing && createStoreWhole(path, options.busyTimeout)) {
    seen = inspectStoreFile(path, options.busyTimeout);
  }
  switch (seen.verdict) {
  case StoreVerdict::Unusable:
    store->keepsFile_ = false;
    store->tell("cannot read progress in '" + path + "' (" + seen.reason +
                "); the file is left as it is, and " + kMemoryOnly);
    return store;
  case StoreVerdict::Foreign:
    store->keepsFile_ = false;
    // The run still works from memory; this flag lets the caller tell a refused file from an
    // ordinary store in memory.
    store->refused_ = true;
    store->tell("'" + path + "' is not a progress file of ours (" + seen.reason +
                "); it is left as it is, and no progress is kept in it");
    return store;
  case StoreVerdict::Damaged:
  case StoreVerdict::Unknown: {
    const std::string aside = asideStorePath(path, localTimeNow(), pathExists);
    if (const std::string error = moveAside(path, aside); !error.empty()) {
      store->keepsFile_ = false;
      store->tell("progress file '" + path + "' is not a valid store (" + seen.reason + ") and " +
                  error + "; it is left as it is, and " + kMemoryOnly);
      return store;
    }
    if (seen.verdict == StoreVerdict::Damaged) {
      // Values are read from the moved file and wait like any other change, so the flush at the
      // end of opening writes them to the fresh store. If that store cannot be opened yet, they
      // stay in memory and are still readable.
      store->pending_ = readRecoverableValues(aside, options.busyTimeout);
    }
    store->tell("progress file '" + path + "' is not a valid store (" + seen.reason +
                "); moved it to '" + aside + "' and " + keptValues(store->pending_));
    break;
  }
  case StoreVerdict::Valid:
    // The inspection's connection serves reads at once, and keeps serving them if opening for
    // writing fails below.
    store->attach(std::move(seen.reader), false);
    break;
  case StoreVerdict::Missing:
  case StoreVerdict::Fresh:
    break;
  }
  std::string error;
  if (!store->openForWriting(error)) {
    // Set before returning so that `flush` does not report the same trouble again; the first write
    // that succeeds then announces the recovery.
    store->failing_ = error;
    store->tell("cannot save progress in '" + path + "' now (" + error + "); " +
                (store->database_ ? "what it holds is read, and " : "") +
                "this run's changes are kept in memory and saved as soon as it can be written");
    return store;
  }
  store->flush();
  return store;
}

void SqliteStore::attach(Database database, const bool writable) {
  // Both statements belong to the old connection, so they are finalised before the assignment
  // below closes it.
  read_.reset();
  write_.reset();
  database_ = std::move(database);
  writable_ = writable;
  int rc = SQLITE_OK;
  read_ = prepare(database_.get(), kReadValue, rc);
  if (writable) {
    write_ = prepare(database_.get(), kWriteValue, rc);
  }
}

bool SqliteStore::openForWriting(std::string& error) {
  int rc = SQLITE_OK;
  // The new connection stays local until every check has passed, so a failed attempt leaves the
  // current reader in place.
  Database database = openDatabase(path_, OpenMode::ReadWrite, options_.busyTimeout, rc, error);
  if (!database) {
    return false;
  }
  // SQLite may open a file it has no permission to write as read-only and still report success, so
  // the open alone proves nothing.
  if (sqlite3_db_readonly(database.get(), "main") == 1) {
    error = "it cannot be written";
    return false;
  }
  rc = makeDurable(database.get());
  if (rc == SQLITE_OK) {
    rc = createSchemaIfMissing(database.get());
  }
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(database.get());
    return false;
  }
  int prepared = SQLITE_OK;
  // A trial compile shows that the table has the columns a write needs. A mismatch is reported
  // here, before `attach` gives up the connection in use.
  const Statement probe = prepare(database.get(), kWriteValue, prepared);
  if (prepared != SQLITE_OK) {
    error = sqlite3_errmsg(database.get());
    return false;
  }
  attach(std::move(database), true);
  return true;
}

void SqliteStore::tell(const std::string& message) {
  warnings_ << "mergewave: " << message << '\n';
  notices_.push_back(message);
}

std::vector<std::string> SqliteStore::drainNotices() {
  std::vector<std::string> drained;
  // The swap leaves `notices_` empty, so each notice is handed out once.
  drained.swap(notices_);
  return drained;
}

void SqliteStore::beginTransaction() {
  if (++transactionDepth_ == 1) {
    // The result may be ignored: without the lock `inFileTransaction_` stays false, writes gather
    // in `pending_`, and the outermost commit flushes them.
    beginFileTransaction();
  }
}

void SqliteStore::commitTransaction() {
  // A commit without a begin is ignored, and an inner one only lowers the count: from depth 2 it
  // goes to 1 and nothing is written yet.
  if (transactionDepth_ == 0 || --transactionDepth_ > 0) {
    return;
  }
  if (inFileTransaction_) {
    std::string error;
    if (commitFileTransaction(error)) {
      saved();
      return;
    }
  }
  // Reached when the lock was never had, a write failed midway or the COMMIT failed. `pending_`
  // still has every value, so all of them are tried again in one new transaction.
  flush();
}

bool SqliteStore::savePending() {
  // Within a transaction nothing is written, as that would commit half of it; true then means only
  // that no write failed here.
  return transactionDepth_ > 0 || flush();
}

void SqliteStore::put(const std::string_view key, const StoredValue value) {
  // Recorded before any attempt to write, and kept after a write inside the transaction, so that a
  // rollback loses nothing.
  pending_.insert_or_assign(std::string(key), value);
  if (inFileTransaction_ && writeValue(key, value) != SQLITE_DONE) {
    // What is written so far waits in memory with the rest, as without the lock.
    abandonFileTransaction();
  }
  if (transactionDepth_ == 0) {
    flush();
  }
}

bool SqliteStore::flush() {
  if (!keepsFile_ || pending_.empty()) {
    return true;
  }
  std::string error;
  // A store that is not writable yet gets a new attempt to open on every flush, which is how it
  // recovers without a restart.
  const bool written = (writable_ || openForWriting(error)) && writeAll(error);
  if (!written) {
    // Only the first failure in a row is told to the player; later ones just update the reason,
    // which the destructor may report.
    if (failing_.empty()) {
      tell("could not save progress " + std::string(pending_.size() == 1 ? "key " : "keys ") +
           keyList(pending_) + " in '" + path_ + "': " + error +
           "; this run's changes are kept in memory and saved as soon as the file can be written");
    }
    failing_ = error;
    return false;
  }
  saved();
  return true;
}

void SqliteStore::saved() {
  pending_.clear();
  if (!failing_.empty()) {
    failing_.clear();
    tell("progress is saved in '" + path_ + "' again");
  }
}

bool SqliteStore::beginFileTransaction() {
  std::string error;
  if (!keepsFile_ || !(writable_ || openForWriting(error))) {
    return false;
  }
  // What the transaction reads it must read under the write lock, or another game's change in
  // between is lost: so it waits its turn well past one busy timeout, as other games hold the
  // lock only for the moment of their own transaction. Only a lock held that long gives up,
  // and the transaction's writes then wait in memory as any blocked write does.
  int rc = SQLITE_BUSY;
  // Each attempt may itself wait a full busy timeout: with the default 1000 ms, 20 attempts come
  // to about 20 seconds. Any result other than busy ends the loop at once.
  for (int attempt = 0; attempt < kLockAttempts && rc == SQLITE_BUSY; ++attempt) {
    rc = run(database_.get(), "BEGIN IMMEDIATE");
  }
  if (rc != SQLITE_OK) {
    return false;
  }
  // Set before the waiting values are written, because `abandonFileTransaction` does nothing while
  // it is false.
  inFileTransaction_ = true;
  // Writes that waited for the file go in first, so that what the transaction reads builds on
  // them.
  for (const auto& [key, value] : pending_) {
    if (writeValue(key, value) != SQLITE_DONE) {
      abandonFileTransaction();
      return false;
    }
  }
  return true;
}

bool SqliteStore::commitFileTransaction(std::string& error) {
  inFileTransaction_ = false;
  sqlite3* const database = database_.get();
  if (run(database, "COMMIT") == SQLITE_OK) {
    return true;
  }
  // Read before the rollback, which would replace the connection's message with its own.
  error = sqlite3_errmsg(database);
  // Autocommit is off only while a transaction is open. SQLite ends some failed transactions
  // itself, and a ROLLBACK after that would be an error.
  if (sqlite3_get_autocommit(database) == 0) {
    run(database, "ROLLBACK");
  }
  return false;
}

void SqliteStore::abandonFileTransaction() {
  if (!inFileTransaction_) {
    return;
  }
  // `pending_` is left alone, so from here on reads find this run's writes there instead of in the
  // file.
  inFileTransaction_ = false;
  if (sqlite3_get_autocommit(database_.get()) == 0) {
    run(database_.get(), "ROLLBACK");
  }
}

int SqliteStore::writeValue(const std::string_view key, const StoredValue value) {
  sqlite3_stmt* const write = write_.get();
  const StatementReset reset(write);
  const bool isInt = value.kind == StoredValue::Kind::Int;
  int rc = sqlite3_bind_int(write, kKindParameter,
                            isInt ? store_layout::kIntKind : store_layout::kFloatKind);
  if (rc == SQLITE_OK) {
    // A double holds every float exactly, so the value reads back with the same bits.
    rc = isInt ? sqlite3_bind_int(write, kValueParameter, value.intValue)
               : sqlite3_bind_double(write, kValueParameter, static_cast<double>(value.floatValue));
  }
  if (rc == SQLITE_OK) {
    rc = bindKey(write, key);
  }
  // Success is SQLITE_DONE, not SQLITE_OK, which is why callers compare with it. The code is taken
  // before `reset` clears the statement.
  return rc == SQLITE_OK ? sqlite3_step(write) : rc;
}

bool SqliteStore::writeAll(std::string& error) {
  sqlite3* const database = database_.get();
  const auto failed = [&error, database] {
    error = sqlite3_errmsg(database);
    if (sqlite3_get_autocommit(database) == 0) {
      run(database, "ROLLBACK");
    }
    return false;
  };
  // Taking the write lock at the start means that another program's lock is met here, before any
  // value has been written.
  if (run(database, "BEGIN IMMEDIATE") != SQLITE_OK) {
    return failed();
  }
  for (const auto& [key, value] : pending_) {
    if (writeValue(key, value) != SQLITE_DONE) {
      return failed();
    }
  }
  if (run(database, "COMMIT") != SQLITE_OK) {
    return failed();
  }
  return true;
}

// The caller must hold a `StatementReset` and read the column before it ends. False covers a
// failed read as well as a missing key; a failure goes to the warnings stream but not to the
// player's notices.
bool SqliteStore::findStored(const std::string_view key, const int kind) {
  sqlite3_stmt* const read = read_.get();
  int rc = bindKey(read, key);
  if (rc == SQLITE_OK) {
    rc = sqlite3_bind_int(read, kKindParameter, kind);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(read);
  }
  if (rc == SQLITE_ROW) {
    return true;
  }
  if (rc != SQLITE_DONE) {
    warnings_ << "mergewave: could not read progress key '" << key << "' in '" << path_
              << "': " << sqlite3_errmsg(database_.get()) << '\n';
  }
  return false;
}

std::int32_t SqliteStore::getInt(const std::string_view key) {
  // In the file's transaction the file holds this process's writes as well as everyone
  // else's; only outside it can what waits here be newer than the file.
  if (const auto found = inFileTransaction_ ? pending_.end() : pending_.find(key);
      found != pending_.end()) {
    // A waiting value of the other kind reads as 0; the older value in the file is not consulted.
    return found->second.kind == StoredValue::Kind::Int ? found->second.intValue : 0;
  }
  if (!read_) {
    return 0;
  }
  const StatementReset reset(read_.get());
  if (!findStored(key, store_layout::kIntKind) ||
      sqlite3_column_type(read_.get(), 0) != SQLITE_INTEGER) {
    return 0;
  }
  const std::int64_t value = sqlite3_column_int64(read_.get(), 0);
  // Checked at 64 bits before narrowing: 2147483648, one past the largest 32-bit value, reads as 0
  // rather than wrapping to a negative number.
  const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                    value <= std::numeric_limits<std::int32_t>::max();
  return fits ? static_cast<std::int32_t>(value) : 0;
}

float SqliteStore::getFloat(const std::string_view key) {
  // In the file's transaction the file holds this process's writes as well as everyone
  // else's; only outside it can what waits here be newer than the file.
  if (const auto found = inFileTransaction_ ? pending_.end() : pending_.find(key);
      found != pending_.end()) {
    return found->second.kind == StoredValue::Kind::Float ? found->second.floatValue : 0.0f;
  }
  if (!read_) {
    return 0.0f;
  }
  const StatementReset reset(read_.get());
  // A value held as an integer is not converted either; it reads as 0.0f.
  if (!findStored(key, store_layout::kFloatKind) ||
      sqlite3_column_type(read_.get(), 0) != SQLITE_FLOAT) {
    return 0.0f;
  }
  // What the store never writes reads as missing.
  const double value = sqlite3_column_double(read_.get(), 0);
  return isStorableFloat(value) ? static_cast<float>(value) : 0.0f;
}

void SqliteStore::setInt(const std::string_view key, const std::int32_t value) {
  put(key, StoredValue::ofInt(value));
}

void SqliteStore::setFloat(const std::string_view key, const float value) {
  // A refused value never reaches `pending_`, so whatever the key held before stays.
  if (mayStoreFloat(key, value, warnings_)) {
    put(key, StoredValue::ofFloat(value));
  }
}

} // namespace mw
