/*
 * Checks the SQLite progress store against real files: what is written comes back exactly, and a
 * file that is broken, foreign, locked or impossible to create leads to the right fallback. The
 * usual path is to write through a store, let it go out of scope so that it closes, and open the
 * same path again, which proves that the value came from the file. The stores report to the
 * fixture's shared warnings_, so tests with several cases empty it and the folder between cases.
 * The last tests need no database: they compute store paths from an environment, a time and a file
 * check passed in by the test.
 */
#include "drivers/sqlite/sqlite_store.h"
#include "drivers/sqlite/store_location.h"
#include "store_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mw {
namespace {

using namespace mw::test;
namespace fs = std::filesystem;

TEST_F(StoreTest, IntsReadBackExactlyBeforeAndAfterReopening) {
  // Both ends of the 32-bit range are here, so a store that narrowed or wrapped a value on its way
  // to SQLite or back would be caught.
  const std::map<std::string, std::int32_t> values{
      {"zero", 0},
      {"one", 1},
      {"minusOne", -1},
      {"negative", -123456},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
  };
  {
    const std::unique_ptr<SqliteStore> store = openStore();
    for (const auto& [key, value] : values) {
      store->setInt(key, value);
    }
    // Read once from the open store and once more after reopening, since a value held only in
    // memory would pass the first loop and fail the second.
    for (const auto& [key, value] : values) {
      EXPECT_EQ(store->getInt(key), value) << key;
    }
  }
  const std::unique_ptr<SqliteStore> reopened = openStore();
  for (const auto& [key, value] : values) {
    EXPECT_EQ(reopened->getInt(key), value) << key;
  }
  EXPECT_EQ(warnings_.str(), "");
}

TEST_F(StoreTest, FloatsReadBackBitIdenticalBeforeAndAfterReopening) {
  // The bits are compared rather than the values because -0.0f == 0.0f is true and would hide a
  // lost sign. 16777216 is 2 to the power of 24, a whole number that must still come back as a
  // float and not turn into an int on the way.
  const std::map<std::string, float> values{
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"negativeZero", -0.0f},
      {"negative", -2.75e-3f},
      {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"lowest", std::numeric_limits<float>::lowest()},
      {"wholeNumber", 16777216.0f},
  };
  {
    const std::unique_ptr<SqliteStore> store = openStore();
    for (const auto& [key, value] : values) {
      store->setFloat(key, value);
    }
    for (const auto& [key, value] : values) {
      EXPECT_EQ(bitsOf(store->getFloat(key)), bitsOf(value)) << key;
    }
  }
  const std::unique_ptr<SqliteStore> reopened = openStore();
  for (const auto& [key, value] : values) {
    EXPECT_EQ(bitsOf(reopened->getFloat(key)), bitsOf(value)) << key;
  }
  EXPECT_EQ(warnings_.str(), "");
}

TEST_F(StoreTest, KeysNeverWrittenReadZero) {
  const std::unique_ptr<SqliteStore> store = openStore();
  store->setInt("coins", 3);
  store->setFloat("volume", 0.5f);
  EXPECT_EQ(store->getInt("gems"), 0);
  EXPECT_EQ(bitsOf(store->getFloat("music")), bitsOf(0.0f));
  // An empty key is treated like any other key that was never written.
  EXPECT_EQ(store->getInt(""), 0);
}

// A key holds one value together with its type. Writing the other type replaces both: after setInt
// the old 2.5 is gone, and reading a float gives 0 rather than 7 converted.
TEST_F(StoreTest, ReadingAKeyAsTheOtherTypeGivesZero) {
  const std::unique_ptr<SqliteStore> store = openStore();
  store->setFloat("level", 2.5f);
  EXPECT_EQ(store->getInt("level"), 0);
  store->setInt("level", 7);
  EXPECT_EQ(bitsOf(store->getFloat("level")), bitsOf(0.0f));
  EXPECT_EQ(store->getInt("level"), 7);
}

// If the keys were compared without regard to case, the three writes would share one row and each
// read would give 3.
TEST_F(StoreTest, KeysThatDifferOnlyInCaseAreDifferentKeys) {
  const std::unique_ptr<SqliteStore> store = openStore();
  store->setInt("Coins", 1);
  store->setInt("coins", 2);
  store->setInt("COINS", 3);
  EXPECT_EQ(store->getInt("Coins"), 1);
  EXPECT_EQ(store->getInt("coins"), 2);
  EXPECT_EQ(store->getInt("COINS"), 3);
}

TEST_F(StoreTest, OverwrittenValueIsReplaced) {
  {
    const std::unique_ptr<SqliteStore> store = openStore();
    store->setInt("coins", 10);
    store->setInt("coins", -4);
  }
  // The first store has closed by now, so this reads the value from the file.
  EXPECT_EQ(openStore()->getInt("coins"), -4);
}

// The last three cases start from a store of the game's own and spoil one thing each, unlike the
// foreign databases in the next test, which are refused and stay where they are.
TEST_F(StoreTest, InvalidFileIsMovedAsideUntouchedAndReplacedByAFreshStore) {
  struct BrokenFile {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<BrokenFile> cases{
      {"garbage bytes",
       [this] {
         // The length 24 is given because the text has a zero byte inside: without it the string
         // would end after 21 characters and lose the last three bytes.
         writeBytes(path_,
                    std::string("not a database at all\0\x01\xff", 24) + std::string(5000, 'x'));
       }},
      {"our file with a layout from a later version",
       [this] {
         makeStoreWithCoins();
         runSql(path_, "PRAGMA user_version = 2;");
       }},
      {"our file with a table of another layout",
       [this] {
         makeStoreWithCoins();
         // The new table has the right name but neither the kind column nor the primary key, so
         // the name of a table is not enough to accept the file.
         runSql(path_, "DROP TABLE progress; CREATE TABLE progress(key TEXT, value);");
       }},
      {"our file with a damaged page",
       [this] {
         makeStoreWithCoins();
         std::string bytes = readBytes(path_);
         // A failed ASSERT leaves only this lambda, not the test around it.
         ASSERT_GE(bytes.size(), 8192u);
         // Overwrites the second page, bytes 4096 to 8191. The first page with SQLite's file
         // header stays whole, so the file still looks like a database from its beginning.
         bytes.replace(4096, 4096, std::string(4096, '\xff'));
         writeBytes(path_, bytes);
       }},
  };
  for (const BrokenFile& broken : cases) {
    SCOPED_TRACE(broken.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.str("");
    broken.make();
    // Read before the store opens, since afterwards a fresh store lies at this path.
    const std::string original = readBytes(path_);

    {
      const std::unique_ptr<SqliteStore> store = openStore();
      const std::vector<std::string> aside = asideFiles();
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(readBytes(aside[0]), original);
      const std::string message = warnings_.str();
      EXPECT_NE(message.find("'" + path_ + "' is not a valid store"), std::string::npos) << message;
      EXPECT_NE(message.find("moved it to '" + aside[0] + "'"), std::string::npos) << message;

      ASSERT_FALSE(store->isInMemory());
      // Three of the cases had coins at 5. Nothing is carried over from them, so the fresh store
      // starts at 0.
      EXPECT_EQ(store->getInt("coins"), 0);
      store->setInt("coins", 9);
    }
    warnings_.str("");
    // The second opening must find the replacement sound: the new value is there and no warning is
    // given.
    EXPECT_EQ(openStore()->getInt("coins"), 9);
    EXPECT_EQ(warnings_.str(), "");
  }
}

// A file that belongs to someone else is neither moved nor written. The store reports the refusal,
// runs in memory and leaves it to the caller to go on or stop.
TEST_F(StoreTest, AnotherProgramsDatabaseIsLeftUntouchedAndRefused) {
  struct Foreign {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Foreign> cases{
      {"a database of another program",
       [this] {
         runSql(path_, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('keep me');");
       }},
      {"another program's table of the same name and version",
       [this] {
         // A table called progress and a version of 1 do not make a file ours, so a chance match
         // must not lead to writing into it.
         runSql(path_, "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                       "NULL, value NOT NULL); PRAGMA user_version = 1;");
       }},
      {"another program's mark",
       [this] { runSql(path_, "CREATE TABLE notes(text); PRAGMA application_id = 7;"); }},
      // Left without a checkpoint, its rows live only in the -wal file.
      {"another program's database in a write-ahead log",
       [this] {
         runSql(path_,
                "PRAGMA journal_mode = WAL; CREATE TABLE notes(text);"
                "INSERT INTO notes VALUES ('only in the journal');",
                false);
         // Without the log this case would be no different from the first one.
         ASSERT_TRUE(fs::exists(path_ + "-wal"));
       }},
  };
  for (const Foreign& foreign : cases) {
    SCOPED_TRACE(foreign.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.str("");
    foreign.make();
    // Covers the log as well as the main file, because merely opening and closing a database can
    // make SQLite fold the log into it and delete it.
    const std::map<std::string, std::string> found = filesOf(path_);
    {
      const std::unique_ptr<SqliteStore> store = openStore();
      EXPECT_TRUE(store->refusedFile());
      EXPECT_TRUE(store->isInMemory());
      const std::vector<std::string> notices = store->drainNotices();
      ASSERT_EQ(notices.size(), 1u) << warnings_.str();
      EXPECT_NE(notices[0].find("'" + path_ + "' is not a progress file of ours"),
                std::string::npos)
          << notices[0];
      EXPECT_NE(notices[0].find("left as it is"), std::string::npos) << notices[0];
      // A change made after the refusal must go to memory only. The files are compared once the
      // store has closed, so a write at closing would show too.
      store->setInt("coins", 3);
    }
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(filesOf(path_), found) << "not a byte of it, or of what lies beside it, changed";
  }
}

TEST_F(StoreTest, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
  const std::vector<std::string> contents{"first garbage", "second garbage"};
  for (const std::string& bytes : contents) {
    writeBytes(path_, bytes);
    // The store is not kept, so it closes at the end of this statement. The next round then writes
    // its garbage over the fresh store that this opening made.
    openStore();
  }
  // Both rounds can fall within the same second and so ask for the same aside name. The contents
  // are compared as a set because a folder is listed in no fixed order.
  std::set<std::string> found;
  for (const std::string& aside : asideFiles()) {
    found.insert(readBytes(aside));
  }
  EXPECT_EQ(found, std::set<std::string>(contents.begin(), contents.end()));
}

// The rollback journal SQLite leaves beside a file it was killed making: its header never
// finished (no magic), the file it belongs to had no pages.
std::string unfinishedJournalOfAnEmptyFile() {
  // The length is one sector, the 512 that the header itself states.
  std::string journal(512, '\0');
  // The length has to be given because the text starts with a zero byte and would otherwise make
  // an empty string. It is 8 bytes of magic and five fields of 4 bytes: 8 + 5 * 4 = 28.
  const std::string header("\0\0\0\0\0\0\0\0" // no magic yet
                           "\0\0\0\0"         // no pages recorded
                           "\x79\xcc\xcf\xca" // nonce
                           "\0\0\0\0"         // the file had no pages
                           "\0\0\x02\0"       // sector size
                           "\0\0\x10\0",      // page size
                           28);
  journal.replace(0, header.size(), header);
  return journal;
}

// Such leftovers hold no progress, so the player has nothing to lose and need not hear of them: no
// aside file, no notice, no warning.
TEST_F(StoreTest, AStoreThatNeverHeldAnythingIsMadeAgainSilently) {
  struct Leftover {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Leftover> cases{
      {"an empty file", [this] { writeBytes(path_, ""); }},
      {"an empty file and an unfinished journal",
       [this] {
         writeBytes(path_, "");
         writeBytes(path_ + "-journal", unfinishedJournalOfAnEmptyFile());
       }},
      {"a database in write-ahead mode with no tables",
       [this] { runSql(path_, "PRAGMA journal_mode = WAL;", false); }},
      {"our table with no values", [this] { openStore(); }},
  };
  for (const Leftover& leftover : cases) {
    SCOPED_TRACE(leftover.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    leftover.make();
    // Emptied after the leftover is made, since making one may itself open a store that writes to
    // this stream.
    warnings_.str("");
    {
      const std::unique_ptr<SqliteStore> store = openStore();
      ASSERT_FALSE(store->isInMemory());
      EXPECT_TRUE(store->drainNotices().empty());
      store->setInt("coins", 1);
    }
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(warnings_.str(), "");
    EXPECT_EQ(openStore()->getInt("coins"), 1);
  }
}

TEST_F(StoreTest, MissingFoldersAreCreated) {
  // Neither a nor b exists yet. Both lie inside folder_, so TearDown removes them with the rest.
  path_ = (fs::path(folder_) / "a" / "b" / "progress.db").string();
  {
    const std::unique_ptr<SqliteStore> store = openStore();
    ASSERT_FALSE(store->isInMemory());
    store->setInt("coins", 12);
  }
  EXPECT_EQ(openStore()->getInt("coins"), 12);
  EXPECT_EQ(warnings_.str(), "");
}

TEST_F(StoreTest, StoreThatCannotBeCreatedLivesInMemoryAndSaysSo) {
  // A file where the folder should be stops even root, unlike missing permissions.
  const std::string blocker = (fs::path(folder_) / "blocker").string();
  writeBytes(blocker, "a file, not a folder");
  // The path leads through a regular file, so neither the folder nor the store can be made.
  path_ = (fs::path(blocker) / "progress.db").string();

  const std::unique_ptr<SqliteStore> store = openStore();

  // Even with no file to use the caller gets a working store and need not check for null before
  // playing.
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->isInMemory());
  EXPECT_NE(warnings_.str().find("'" + path_ + "'"), std::string::npos) << warnings_.str();
  EXPECT_NE(warnings_.str().find("memory"), std::string::npos) << warnings_.str();
  store->setInt("coins", 4);
  EXPECT_EQ(store->getInt("coins"), 4);
  EXPECT_EQ(readBytes(blocker), "a file, not a folder");
}

// A folder is no valid store either, but it is not moved aside like a broken file: what it holds
// may matter to someone.
TEST_F(StoreTest, FolderAtTheStorePathIsLeftInPlace) {
  fs::create_directory(path_);
  writeBytes(path_ + "/inside", "keep");

  const std::unique_ptr<SqliteStore> store = openStore();

  EXPECT_TRUE(store->isInMemory());
  EXPECT_NE(warnings_.str().find("'" + path_ + "'"), std::string::npos) << warnings_.str();
  EXPECT_EQ(readBytes(path_ + "/inside"), "keep");
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(StoreTest, FileLockedByAnotherProgramIsLeftInPlace) {
  makeStoreWithCoins();
  // In WAL mode readers never wait; the old journal mode makes the lock block them too.
  runSql(path_, "PRAGMA journal_mode = DELETE;");
  // Read after the change of journal mode, which itself writes to the file.
  const std::string original = readBytes(path_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // In this journal mode an exclusive transaction keeps readers out too, so the store cannot even
  // look at the file. A file that cannot be read for now must not be taken for a damaged one.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const std::unique_ptr<SqliteStore> store = openStore(kShortBusyWait);

  // The transaction changed nothing, so committing it leaves the bytes as they were.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->isInMemory());
  EXPECT_NE(warnings_.str().find("memory"), std::string::npos) << warnings_.str();
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(readBytes(path_), original);
}

TEST_F(StoreTest, WriteBlockedByAnotherProgramWaitsInMemoryAndIsSavedOnceItCanBe) {
  struct Case {
    const char* name;
    // What happens after the lock is gone: another change, an explicit save, or closing.
    std::function<void(SqliteStore&)> then;
  };
  // The three ways in which a waiting value can reach the file. In the last one the step does
  // nothing, and the save is left to the store's closing at the end of the block.
  const std::vector<Case> cases{
      {"the next change", [](SqliteStore& store) { store.setInt("other", 1); }},
      {"a save", [](SqliteStore& store) { EXPECT_TRUE(store.savePending()); }},
      {"closing", [](SqliteStore&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.str("");
    {
      const std::unique_ptr<SqliteStore> store = openStore(kShortBusyWait);
      store->setInt("coins", 1);
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
      // Takes the write lock but lets readers through, so the store stays on its file and only its
      // writes fail.
      ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

      store->setInt("coins", 2);
      // A second failing write to the same key: the later value, 3, has to replace the waiting 2,
      // and the trouble must not be announced again.
      store->setInt("coins", 3);

      // The lock has to go before the step below runs, or that save would fail as well.
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
      const std::string message = warnings_.str();
      EXPECT_NE(message.find("'coins'"), std::string::npos) << message;
      EXPECT_NE(message.find("'" + path_ + "'"), std::string::npos) << message;
      // The message has to carry SQLite's own text for a busy database, so that the cause can be
      // told from a full disk or a damaged file.
      EXPECT_NE(message.find(sqlite3_errstr(SQLITE_BUSY)), std::string::npos) << message;
      EXPECT_EQ(store->drainNotices().size(), 1u) << "said once, not at every write";
      EXPECT_EQ(store->getInt("coins"), 3) << "the run's progress is kept";
      EXPECT_TRUE(store->hasUnsavedChanges());
      c.then(*store);
    }
    // Reads from the file after the store has closed. Getting 2 would mean that the first waiting
    // value was saved and the later one lost.
    EXPECT_EQ(openStore()->getInt("coins"), 3);
  }
}

TEST_F(StoreTest, NonFiniteFloatsAreRefusedAndKeepTheStoredValue) {
  const std::unique_ptr<SqliteStore> store = openStore();
  store->setFloat("speed", 1.5f);
  for (const float broken : {std::nanf(""), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()}) {
    store->setFloat("speed", broken);
    // Checked after each refused value, so one that slipped through could not be hidden by the
    // next.
    EXPECT_EQ(store->getFloat("speed"), 1.5f);
  }
  EXPECT_NE(warnings_.str().find("'speed'"), std::string::npos) << warnings_.str();
}

// The child reports each write only after the call returned; whatever it reported must
// survive SIGKILL at any moment after that.
TEST_F(StoreTest, ValueWrittenBeforeTheProcessIsKilledSurvives) {
  // The child writes its report to ready[1] and the parent reads it from ready[0].
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(ready[0]);
    std::ostringstream ignored;
    const std::unique_ptr<SqliteStore> store = SqliteStore::openFile(path_, ignored);
    if (store == nullptr) {
      // Leaves at once, without the exit handlers and buffered output that the child has inherited
      // from the test program.
      _exit(1);
    }
    store->setInt("coins", 77);
    store->setFloat("best", 0.1f);
    // A store in memory would keep nothing past the kill, so the child says which kind it got and
    // the parent insists on 'w'.
    const char done = store->isInMemory() ? 'm' : 'w';
    if (write(ready[1], &done, 1) != 1) {
      _exit(1);
    }
    // The child never leaves this loop, so the store is not closed and gets no chance to tidy up
    // or save late. The values have to be in the files already.
    for (;;) {
      pause();
    }
  }
  // The parent must give up its own writing end. Otherwise, if the child died without a report,
  // the read below would wait forever instead of seeing the end of the pipe.
  close(ready[1]);
  char report = 0;
  const bool reported = read(ready[0], &report, 1) == 1;
  close(ready[0]);
  // Comes before the assertions, so that a failed one does not leave the child waiting for good.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(reported);
  ASSERT_EQ(report, 'w');
  // Makes sure that the signal ended the child, not an exit of its own.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  const std::unique_ptr<SqliteStore> store = openStore();
  EXPECT_EQ(store->getInt("coins"), 77);
  EXPECT_EQ(bitsOf(store->getFloat("best")), bitsOf(0.1f));
  // What a killed game leaves beside its file is normal and must be taken up silently, not treated
  // as damage.
  EXPECT_EQ(warnings_.str(), "");
}

TEST(InMemoryStoreTest, KeepsValuesOnlyWhileItLives) {
  std::ostringstream warnings;
  const std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory(warnings);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->isInMemory());
  store->setInt("coins", -8);
  store->setFloat("volume", 0.25f);
  EXPECT_EQ(store->getInt("coins"), -8);
  EXPECT_EQ(store->getFloat("volume"), 0.25f);
  // Opened while the first store still holds -8: two stores in memory share nothing.
  EXPECT_EQ(SqliteStore::openInMemory(warnings)->getInt("coins"), 0);
}

// Makes a lookup over a fixed set of variables, so that the tests do not depend on the real
// environment. The lambda keeps its own copy of the map. A variable that is absent gives nullopt,
// while one set to an empty text gives that text.
EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) {
      return std::nullopt;
    }
    return found->second;
  };
}

// An absolute data home wins, and a trailing slash is not doubled. If it is unset, empty or
// relative, the path falls back to .local/share under the home folder. If the home is no absolute
// path either, there is no default path at all.
TEST(DefaultStorePathTest, FollowsTheDataHomeRules) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases{
      {"data home set",
       {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}},
       "/data/mergewave/progress.db"},
      {"data home with trailing slash",
       {{"XDG_DATA_HOME", "/data/"}},
       "/data/mergewave/progress.db"},
      {"data home unset", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/mergewave/progress.db"},
      {"data home empty",
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
       "/home/ann/.local/share/mergewave/progress.db"},
      {"data home relative",
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
       "/home/ann/.local/share/mergewave/progress.db"},
      {"nothing set", {}, std::nullopt},
      {"home empty", {{"HOME", ""}}, std::nullopt},
      {"home relative, data home relative",
       {{"XDG_DATA_HOME", "d"}, {"HOME", "ann"}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultStorePath(fakeEnvironment(c.variables)), c.expected) << c.name;
  }
}

TEST(AsideStorePathTest, AddsTheTimeAndCountsPastTakenNames) {
  std::tm when{};
  // The tm structure counts years from 1900 and months from 0, so 124 and 2 stand for March 2024,
  // which appears as 202403 in the expected name.
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 7;
  when.tm_min = 8;
  when.tm_sec = 9;
  const std::string base = "/d/progress.db.corrupt-20240305-070809";
  struct Case {
    std::set<std::string> taken;
    std::string expected;
  };
  // A name is taken if a file or a companion of that name exists. In the fourth case only the -wal
  // name is in use, yet the base is passed over, since a log moved along with the store would land
  // on it. In the last case the base itself is free, so the taken -1 does not matter.
  const std::vector<Case> cases{
      {{}, base},
      {{base}, base + "-1"},
      {{base, base + "-1"}, base + "-2"},
      {{base + "-wal"}, base + "-1"},
      {{base + "-1"}, base},
  };
  for (const Case& c : cases) {
    // Answers from the case's own set instead of the disk, so no file has to be made for a name to
    // count as taken.
    const FileExists exists = [&c](const std::string& path) { return c.taken.count(path) > 0; };
    EXPECT_EQ(asideStorePath("/d/progress.db", when, exists), c.expected);
  }
}

} // namespace
} // namespace mw
