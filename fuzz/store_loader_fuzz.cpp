// Any bytes as a progress file, with a write-ahead log or a journal beside it when the first
// byte says so: opening, reading, writing and closing the store must never crash or draw a
// sanitizer's report, and a store opened on it always reads back what it was just given.

#include "drivers/sqlite/sqlite_store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, on a memory file system where there is one, so that the
// store's syncs cost nothing.
const fs::path& scratch() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("mergewave-fuzz-store-" + std::to_string(getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

void write(const fs::path& path, const std::uint8_t* data, const std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch())) {
    fs::remove_all(entry.path());
  }
  const fs::path store = scratch() / "progress.db";
  const std::uint8_t layout = size > 0 ? data[0] : 0;
  const std::uint8_t* body = size > 0 ? data + 1 : data;
  const std::size_t length = size > 0 ? size - 1 : 0;
  const std::size_t mainLength = (layout & 3) != 0 ? length / 2 : length;
  write(store, body, mainLength);
  if ((layout & 1) != 0) {
    write(store.string() + "-wal", body + mainLength, length - mainLength);
  }
  if ((layout & 2) != 0) {
    write(store.string() + "-journal", body + mainLength, length - mainLength);
  }

  std::ostringstream warnings;
  {
    const std::unique_ptr<mw::SqliteStore> opened = mw::SqliteStore::openFile(store, warnings);
    for (const char* key : {"Gems", "MaxScore", "BonusAttack", "buy1"}) {
      opened->getInt(key);
      opened->getFloat(key);
    }
    opened->setInt("Gems", 7);
    opened->setFloat("BonusAttack", 2.5f);
    if (opened->getInt("Gems") != 7 || opened->getFloat("BonusAttack") != 2.5f) {
      std::abort();
    }
  }
  return 0;
}
