#pragma once

#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <string>

namespace mw::test {

// What the file system does wrong while a FaultyVfs is installed. Names match the end of a
// file's path ("progress.db", "progress.db-wal", ...).
struct FileFaults {
  // Every write, resize and shared-memory growth fails as on a full disk.
  bool diskFull = false;
  // Every read fails with an I/O error.
  bool readsFail = false;
  // Files whose name ends so open only for reading, as a file without write permission.
  std::string readOnlyName;
  // Files whose name ends so cannot be opened at all.
  std::string unopenableName;
  // No file in this folder can be opened, whatever its name.
  std::string unopenableFolder;
};

// Puts a file system with faults under SQLite for as long as it lives: every connection opened
// meanwhile goes through it, and the faults can change at any moment. Everything not at fault
// goes to the real file system.
class FaultyVfs {
public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  FileFaults faults;
  // When set, SQLite's pauses (a busy wait's) are told here and take no time, so that a test
  // sees how long a wait would be, and can act in it, without waiting on the clock.
  std::function<void(std::chrono::microseconds)> sleeps;
  // The file system underneath, which does the work.
  sqlite3_vfs* const real;

private:
  sqlite3_vfs vfs_{};
};

} // namespace mw::test
