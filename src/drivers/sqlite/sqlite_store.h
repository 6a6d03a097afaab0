#pragma once

#include "drivers/sqlite/sqlite_handles.h"
#include "engine/persistent_store.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

struct SqliteStoreOptions {
  // How long a read or a write waits for another program's lock before it counts as failed:
  // long enough to wait out another instance's write, short enough not to freeze the game.
  std::chrono::milliseconds busyTimeout{1000};
};

// Progress kept in an SQLite database: every write outside a transaction, and every
// transaction, is one commit.
//
// Several games may share one file (scripts run side by side on one store). The outermost
// transaction takes the file's write lock as it begins and reads the file inside it, so what
// a transaction reads and then writes (gems earned, a purchase's price) cannot interleave with
// another process's: no gem is counted twice or lost. When the lock cannot be had in time,
// the transaction falls back to what this process knows, as any write that cannot reach the
// file does.
//
// Nothing that can still be read is thrown away. A file that SQLite finds broken, that holds
// what the store never writes, or that has another's journal beside it, is moved aside with
// its companion files exactly as it was found, and the values it still gives are kept in a
// fresh store. Another program's database is never touched: the store refuses it, keeps
// nothing in it and says so (`refusedFile`). Any other trouble (a full disk,
// an I/O error, a lock held by another program, a file that cannot be written) leaves the file
// where it is: what it holds is still read when it can be, the run's changes wait in memory,
// and they are written as soon as a write succeeds again (at the next change, at
// `savePending`, and when the store closes). Each such event is said once on `warnings` and
// kept for the player (`drainNotices`).
class SqliteStore final : public PersistentStore {
public:
  // How many busy timeouts a transaction waits for the write lock before its writes wait in
  // memory instead.
  static constexpr int kLockAttempts = 20;

  // Opens the store at `path`, creating it and its folder when missing. `warnings` must
  // outlive the store. Never null.
  static std::unique_ptr<SqliteStore> openFile(const std::string& path, std::ostream& warnings,
                                               const SqliteStoreOptions& options = {});

  // A store that forgets everything when destroyed. Never null. With `whyNoFile`, a store that
  // should have kept a file: the player is told why it does not.
  static std::unique_ptr<SqliteStore> openInMemory(std::ostream& warnings,
                                                   std::string_view whyNoFile = {});

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  // Makes a last attempt to write what waits, and says so when it cannot.
  ~SqliteStore() override;

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;
  void beginTransaction() override;
  void commitTransaction() override;

  // True when progress goes to no file at all this run.
  bool isInMemory() const { return !keepsFile_; }
  // True when the file at the path given is another program's, which the store left alone:
  // the game should not run on it.
  bool refusedFile() const { return refused_; }
  // The database file; empty for a store in memory.
  const std::string& path() const { return path_; }

  bool hasUnsavedChanges() const override { return keepsFile_ && !pending_.empty(); }
  bool savePending() override;
  std::vector<std::string> drainNotices() override;

private:
  using Values = std::map<std::string, StoredValue, std::less<>>;

  SqliteStore(std::string path, bool keepsFile, std::ostream& warnings,
              const SqliteStoreOptions& options);

  // Reads come from `database`, which writes only when `writable`.
  void attach(Database database, bool writable);
  // Opens the file for writing, making it a store when it is not one yet.
  bool openForWriting(std::string& error);
  void put(std::string_view key, StoredValue value);
  // Writes every waiting value in one commit. False, keeping them waiting, when it fails.
  bool flush();
  bool writeAll(std::string& error);
  // Takes the write lock for the outermost transaction and writes what waits into it. False,
  // with no transaction open in the file, when it cannot.
  bool beginFileTransaction();
  // Commits the file's transaction. False, having rolled it back, when it fails.
  bool commitFileTransaction(std::string& error);
  void abandonFileTransaction();
  // Writes one value into the open statement's transaction.
  int writeValue(std::string_view key, StoredValue value);
  void saved();
  // Leaves `read_` on the row of `key` when that key holds a value of `kind`.
  bool findStored(std::string_view key, int kind);
  void tell(const std::string& message);

  std::string path_;
  bool keepsFile_;
  bool refused_ = false;
  std::ostream& warnings_;
  const SqliteStoreOptions options_;
  // Declared before the statements, so that they are finalised before it is closed.
  Database database_;
  Statement read_;
  Statement write_;
  bool writable_ = false;
  // Values written by the game and not yet in the file: a transaction's, or a failed write's.
  Values pending_;
  int transactionDepth_ = 0;
  // True while the outermost transaction holds the file's write lock: reads go to the file,
  // which holds every write of the transaction so far.
  bool inFileTransaction_ = false;
  // Why writing fails at the moment; empty while it works.
  std::string failing_;
  std::vector<std::string> notices_;
};

} // namespace mw
