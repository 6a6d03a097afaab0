#pragma once

#include "engine/persistent_store.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// Progress kept in an SQLite database, one committed transaction per write.
class SqliteStore final : public PersistentStore {
public:
  // Opens the store at `path`, creating it and its folder when missing. A file that is not
  // a valid store is moved aside (never deleted) and replaced by a fresh one; when no file can
  // be used the store lives in memory. Every such event is explained on `warnings`, which must
  // outlive the store, as must later write failures. nullptr only when SQLite cannot even make
  // an in-memory database.
  static std::unique_ptr<SqliteStore> openFile(const std::string& path, std::ostream& warnings);

  // A store that forgets everything when destroyed. nullptr when SQLite is out of memory.
  static std::unique_ptr<SqliteStore> openInMemory(std::ostream& warnings);

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override;

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;

  bool isInMemory() const { return path_.empty(); }
  // The database file; empty for a store in memory.
  const std::string& path() const { return path_; }

  // Owning handles; public for the helpers that open and check a database.
  struct Closer {
    void operator()(sqlite3* database) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

private:
  enum class ValueKind : int;

  SqliteStore(Database database, Statement read, Statement write, std::string path,
              std::ostream& warnings);

  // nullptr, with `error` set, when the statements cannot be prepared.
  static std::unique_ptr<SqliteStore> fromReadyDatabase(Database database, std::string path,
                                                        std::ostream& warnings, std::string& error);

  // Leaves `read_` on the row of `key` when that key holds a value of `kind`.
  bool findValue(std::string_view key, ValueKind kind);
  // Commits the write bound so far; `rc` is the result of binding it.
  void finishWrite(std::string_view key, int rc);
  void warnAboutFailure(std::string_view action, std::string_view key, std::string_view reason);

  // Declared first so that the statements are finalised before the database is closed.
  Database database_;
  Statement read_;
  Statement write_;
  std::string path_;
  std::ostream& warnings_;
};

} // namespace mw
