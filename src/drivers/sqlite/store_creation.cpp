#include "drivers/sqlite/store_creation.h"

#include "drivers/sqlite/sqlite_handles.h"
#include "drivers/sqlite/store_layout.h"
#include "drivers/sqlite/store_location.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace mw {
namespace {

int run(sqlite3* database, const char* sql) {
  return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

// An open file descriptor, closed when it goes.
class FileHandle {
public:
  explicit FileHandle(const int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  int get() const { return fd_; }

private:
  int fd_;
};

bool buildStore(const std::string& path, const std::chrono::milliseconds busyTimeout) {
  int rc = SQLITE_OK;
  std::string error;
  const Database database = openDatabase(path, OpenMode::ReadWrite, busyTimeout, rc, error);
  if (!database) {
    return false;
  }
  rc = makeDurable(database.get());
  if (rc == SQLITE_OK) {
    rc = createSchemaIfMissing(database.get());
  }
  // Closing the last connection folds the log into the file and removes it.
  return rc == SQLITE_OK;
}

} // namespace

// With synchronous=FULL every commit is on disk before the write returns. The write-ahead log
// needs an index shared between connections; where the file system cannot share one, this
// connection keeps the file to itself and the index in its own memory.
int makeDurable(sqlite3* database) {
  std::string mode;
  int rc = queryText(database, "PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_OK && mode != "wal") {
    rc = run(database, "PRAGMA locking_mode = EXCLUSIVE");
    if (rc == SQLITE_OK) {
      rc = queryText(database, "PRAGMA journal_mode = WAL", mode);
    }
  }
  if (rc != SQLITE_OK) {
    return rc;
  }
  return run(database, "PRAGMA synchronous = FULL");
}

int createSchemaIfMissing(sqlite3* database) {
  std::int64_t tables = 0;
  const int rc = queryInteger(
      database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'progress'",
      tables);
  if (rc != SQLITE_OK || tables > 0) {
    return rc;
  }
  return run(database, store_layout::kCreateSchema);
}

bool createStoreWhole(const std::string& path, const std::chrono::milliseconds busyTimeout) {
  namespace fs = std::filesystem;
  // One name for the store being made, so that a kill leaves at most that behind, and the next
  // start makes it again there; the lock on it lets one game make it at a time.
  const std::string making = path + ".new";
  const FileHandle lock(open(making.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (lock.get() < 0) {
    return false;
  }
  int locked = 0;
  do {
    locked = flock(lock.get(), LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    return false;
  }
  std::error_code error;
  const auto removeMaking = [&making, &error] {
    fs::remove(making, error);
    for (const char* suffix : kStoreCompanionSuffixes) {
      fs::remove(making + suffix, error);
    }
  };
  if (fs::exists(fs::symlink_status(path, error))) {
    // Another game made it while this one waited; no one makes a store that exists.
    removeMaking();
    return true;
  }
  // What a killed attempt left is no one's: its journal must not be played into the new file.
  for (const char* suffix : kStoreCompanionSuffixes) {
    fs::remove(making + suffix, error);
  }
  // A link, unlike a rename, never replaces a file that appeared at `path` meanwhile.
  const bool made = ftruncate(lock.get(), 0) == 0 && buildStore(making, busyTimeout) &&
                    (link(making.c_str(), path.c_str()) == 0 || errno == EEXIST);
  removeMaking();
  return made;
}

} // namespace mw
