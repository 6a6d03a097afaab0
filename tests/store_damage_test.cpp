// Stores that are not what the game wrote: moved aside exactly as they were found, companions
// and all, and whatever of the player's progress they still hold is kept.

#include "store_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace mw {
namespace {

using namespace mw::test;

// Every value here differs from 0, which is what a missing key reads as, so the last loop of the
// test can tell a kept key from a lost one.
const std::map<std::string, std::int32_t> kProgress{
    {"Gems", 1400}, {"MaxScore", 652}, {"buy1", 1}, {"buy2", 1}, {"BonusSell", 15}};

// Asks SQLite's own schema table where the root page of a table or index lies. Page numbers start
// at 1, so 0 means that no object has this name.
std::int64_t pageOf(const std::string& path, const std::string& objectName) {
  sqlite3* database = nullptr;
  sqlite3_open(path.c_str(), &database);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &statement,
                     nullptr);
  sqlite3_bind_text(statement, 1, objectName.c_str(), -1, SQLITE_TRANSIENT);
  const std::int64_t page =
      sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return page;
}

// Fills one page with nonsense. Pages are counted from 1, so page 3 starts at byte 2 * 4096 =
// 8192. The first 8 bytes stay, the header of a b-tree leaf page, so the page still passes for
// what it was and the damage shows only in its content.
void overwritePage(const std::string& path, const std::int64_t page) {
  std::string bytes = readBytes(path);
  // The offsets hold only for a database with pages of this size.
  const std::size_t pageSize = 4096;
  const std::size_t at = static_cast<std::size_t>(page - 1) * pageSize;
  ASSERT_GE(bytes.size(), at + pageSize);
  bytes.replace(at + 8, pageSize - 8, std::string(pageSize - 8, '\x5a'));
  writeBytes(path, bytes);
}

// A rollback journal that another database left when its writer died mid-transaction.
std::string journalOfAnotherDatabase(const std::string& folder) {
  const std::string other = folder + "/other.db";
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* database = nullptr;
    sqlite3_open(other.c_str(), &database);
    // With a cache of one page SQLite has to write changed pages to the file before the commit,
    // and must finish the journal for them first.
    sqlite3_exec(database,
                 "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1;"
                 "CREATE TABLE notes(text); INSERT INTO notes VALUES (randomblob(20000));"
                 "BEGIN; UPDATE notes SET text = randomblob(20000);"
                 "INSERT INTO notes VALUES (randomblob(20000));",
                 nullptr, nullptr, nullptr);
    // Leaves without closing the database. A close would roll the transaction back and delete the
    // journal that the parent is about to read.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return readBytes(other + "-journal");
}

// A write-ahead log that another database left beside itself.
std::string logOfAnotherDatabase(const std::string& folder) {
  const std::string other = folder + "/other.db";
  // The last argument turns off the checkpoint on close, which would otherwise move the row into
  // the main file and delete the log.
  runSql(other,
         "PRAGMA journal_mode = WAL; CREATE TABLE notes(text);"
         "INSERT INTO notes VALUES ('only in the log');",
         false);
  return readBytes(other + "-wal");
}

// Each case writes a sound store, closes it, damages it and opens it twice: the first opening must
// move the files aside and rescue the values, the second must find a sound store with the rescued
// values in it.
TEST_F(StoreTest, DamagedStoreIsMovedAsideAsFoundAndWhatItStillHoldsIsKept) {
  struct Damage {
    const char* name;
    std::function<void()> make;
    // The progress still to be had from it; the rest is gone.
    std::map<std::string, std::int32_t> kept;
  };
  // A text where a number belongs costs that one row, so the notice must speak of 4 values here
  // and of 5 in the other cases.
  std::map<std::string, std::int32_t> withoutGems = kProgress;
  withoutGems.erase("Gems");
  const std::vector<Damage> damages{
      {"a broken key index, every value readable",
       [this] { overwritePage(path_, pageOf(path_, "sqlite_autoindex_progress_1")); }, kProgress},
      {"a value of a type the game never writes",
       [this] { runSql(path_, "UPDATE progress SET value = 'lots' WHERE key = 'Gems'"); },
       withoutGems},
      {"an unfinished journal of another database",
       [this] { writeBytes(path_ + "-journal", journalOfAnotherDatabase(folder_)); }, kProgress},
      {"a write-ahead log of another database",
       [this] { writeBytes(path_ + "-wal", logOfAnotherDatabase(folder_)); }, kProgress},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // The cases share one fixture, and an aside file left by the case before would be counted in
    // this one.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.str("");
    {
      const std::unique_ptr<SqliteStore> store = openStore();
      for (const auto& [key, value] : kProgress) {
        store->setInt(key, value);
      }
    }
    damage.make();
    // Taken before the store opens, because opening is what moves the files. The keys are the
    // suffixes, with an empty one for the main file, so each companion is looked for under the
    // aside name plus its own suffix.
    const std::map<std::string, std::string> found = filesOf(path_);

    {
      const std::unique_ptr<SqliteStore> store = openStore();
      const std::vector<std::string> aside = asideFiles();
      ASSERT_EQ(aside.size(), 1u) << warnings_.str();
      for (const auto& [suffix, bytes] : found) {
        EXPECT_EQ(readBytes(aside[0] + suffix), bytes) << "aside" << suffix;
      }
      const std::vector<std::string> notices = store->drainNotices();
      ASSERT_EQ(notices.size(), 1u) << warnings_.str();
      EXPECT_NE(notices[0].find("moved it to '" + aside[0] + "'"), std::string::npos);
      EXPECT_NE(notices[0].find("kept the " + std::to_string(damage.kept.size()) + " values"),
                std::string::npos)
          << notices[0];
    }
    const std::unique_ptr<SqliteStore> reopened = openStore();
    for (const auto& [key, value] : kProgress) {
      EXPECT_EQ(reopened->getInt(key), damage.kept.count(key) > 0 ? value : 0) << key;
    }
    EXPECT_TRUE(reopened->drainNotices().empty()) << "the fresh store is sound";
  }
}

// Half a file may still yield some rows. A value that is gone may read 0, but a number that
// belongs to another key would be worse than none.
TEST_F(StoreTest, TruncatedStoreKeepsOnlyTrueValues) {
  {
    const std::unique_ptr<SqliteStore> store = openStore();
    for (int i = 0; i < 400; ++i) {
      // The padding makes each key 44 to 46 characters long. The 400 keys alone take 18,290 bytes,
      // more than four pages of 4096, so the cut goes through pages with rows in them.
      store->setInt("key" + std::to_string(i) + std::string(40, 'x'), i);
    }
  }
  const std::string whole = readBytes(path_);
  ASSERT_GT(whole.size(), 3 * 4096u);
  writeBytes(path_, whole.substr(0, whole.size() / 2));

  const std::unique_ptr<SqliteStore> store = openStore();
  const std::vector<std::string> aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u) << warnings_.str();
  EXPECT_EQ(readBytes(aside[0]), whole.substr(0, whole.size() / 2));
  EXPECT_EQ(store->drainNotices().size(), 1u);
  for (int i = 0; i < 400; ++i) {
    const std::int32_t value = store->getInt("key" + std::to_string(i) + std::string(40, 'x'));
    EXPECT_TRUE(value == 0 || value == i) << i;
  }
}

} // namespace
} // namespace mw
