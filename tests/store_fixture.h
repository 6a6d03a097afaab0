#pragma once

#include "drivers/sqlite/sqlite_store.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace mw::test {

namespace fs = std::filesystem;

// Comparing bits tells apart what == does not: -0.0f equals 0.0f, but their bits differ in the
// sign.
inline std::uint32_t bitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A file that is missing or cannot be opened reads as an empty string.
inline std::string readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Everything of `path` as found: the file and each companion SQLite keeps beside it.
inline std::map<std::string, std::string> filesOf(const std::string& path) {
  std::map<std::string, std::string> files{{"", readBytes(path)}};
  for (const char* suffix : {"-wal", "-journal"}) {
    if (fs::exists(path + suffix)) {
      files[suffix] = readBytes(path + suffix);
    }
  }
  return files;
}

// Runs SQL on a database of the test's own, not through the store.
inline void runSql(const std::string& path, const std::string& sql, bool checkpointOnClose = true) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
  // The option has to be set before closing. With 1, closing leaves the -wal file beside the
  // database, its content not yet copied in.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpointOnClose ? 0 : 1,
                    static_cast<int*>(nullptr));
  char* error = nullptr;
  const int rc = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
  sqlite3_free(error);
  sqlite3_close(database);
}

// For tests that hold a lock: a store that waits for it a moment, not the second a player's does.
inline constexpr SqliteStoreOptions kShortBusyWait{std::chrono::milliseconds(20)};

// A store file of its own in a fresh folder for every test.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and pattern holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "mergewave-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (fs::path(folder_) / "progress.db").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::unique_ptr<SqliteStore> openStore(const SqliteStoreOptions& options = {}) {
    return SqliteStore::openFile(path_, warnings_, options);
  }

  // A store holding one value, closed again so that its file is complete on its own.
  void makeStoreWithCoins() {
    const std::unique_ptr<SqliteStore> store = openStore();
    ASSERT_FALSE(store->isInMemory());
    store->setInt("coins", 5);
  }

  // Files moved aside, without their companions.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      const bool isAside = name.rfind("progress.db.corrupt-", 0) == 0;
      const bool isCompanion = name.find("-wal") != std::string::npos ||
                               name.find("-shm") != std::string::npos ||
                               name.find("-journal") != std::string::npos;
      if (isAside && !isCompanion) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }

  std::string folder_;
  std::string path_;
  std::ostringstream warnings_;
};

} // namespace mw::test
