// The file system failing under the store: nothing the player made may be lost, the file stays
// where it is, and the player hears of it once.

#include "faulty_vfs.h"
#include "store_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace mw {
namespace {

using namespace mw::test;

// One way for the file system to fail, applied to the faults of a FaultyVfs. The flag below picks
// the expectations: with a readable file the store starts from the saved values, otherwise from
// nothing.
struct Fault {
  const char* name;
  std::function<void(FileFaults&)> set;
  // Whether what the file holds can still be read while the fault lasts.
  bool fileReadable;
};

// The file names are those of the fixture's path_ and its log. They have to change together, or
// the fault would no longer hit the file under test.
const std::vector<Fault> kFaultsAtOpening{
    {"a full disk", [](FileFaults& f) { f.diskFull = true; }, true},
    {"a file that cannot be written", [](FileFaults& f) { f.readOnlyName = "progress.db"; }, true},
    {"a write-ahead log that cannot be opened",
     [](FileFaults& f) { f.unopenableName = "progress.db-wal"; }, true},
    {"a file that cannot be read", [](FileFaults& f) { f.readsFail = true; }, false},
};

// A write waits for another program's lock as long as the store's setting says: all of it when
// the lock stays, no more than it takes when the lock goes meanwhile. The pauses are counted,
// not slept; SQLite pauses for at most a tenth of a second at a time.
TEST_F(StoreTest, AWriteWaitsForAnotherProgramsLockForTheStoresBusyTimeout) {
  using std::chrono::milliseconds;
  constexpr milliseconds kLongestPause{100};
  struct Case {
    const char* name;
    SqliteStoreOptions options;
    bool lockGoesInTheWait;
  };
  const Case cases[] = {
      {"as long as a player's store waits", {}, false},
      {"a shorter setting", {milliseconds(20)}, false},
      {"a lock let go in the first pause", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    // Declared before the store and so destroyed after it: the store's closing still goes through
    // this file system.
    FaultyVfs vfs;
    const std::unique_ptr<SqliteStore> store = openStore(c.options);
    store->setInt("coins", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::chrono::microseconds waited{0};
    // The test has one thread, and setInt does not return while it waits, so the lock can be let
    // go only from inside a pause. A second ROLLBACK finds no transaction and does no more than
    // return an error.
    vfs.sleeps = [&](const std::chrono::microseconds pause) {
      waited += pause;
      if (c.lockGoesInTheWait) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      }
    };

    store->setInt("coins", 2);

    // The hook refers to locals that are destroyed before the store is, so it must be gone by the
    // time the store closes.
    vfs.sleeps = {};
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    if (c.lockGoesInTheWait) {
      EXPECT_GT(waited.count(), 0) << "the write waited rather than failing at once";
      EXPECT_LT(waited, kLongestPause);
      EXPECT_FALSE(store->hasUnsavedChanges());
    } else {
      EXPECT_GE(waited, c.options.busyTimeout);
      // The last pause may begin just before the time is up and run past it, so the wait may
      // exceed the setting by less than one longest pause.
      EXPECT_LT(waited, c.options.busyTimeout + kLongestPause);
      EXPECT_TRUE(store->hasUnsavedChanges());
    }
    // Holds in both outcomes: a write that found no way to the file is still what the running game
    // reads.
    EXPECT_EQ(store->getInt("coins"), 2);
  }
}

// The file starts with coins 5 and gems 7, and the game sets coins to 6 during the fault. If the
// fault passes in time, the file ends with 6. If it lasts until the store closes, the file keeps
// its 5. The gems stay 7 either way.
TEST_F(StoreTest, AFaultAtOpeningLeavesTheFileAsItIsAndLosesNothingOnceItPasses) {
  for (const Fault& fault : kFaultsAtOpening) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    warnings_.str("");
    {
      const std::unique_ptr<SqliteStore> store = openStore();
      store->setInt("coins", 5);
      store->setInt("gems", 7);
    }
    const std::string original = readBytes(path_);
    {
      FaultyVfs vfs;
      fault.set(vfs.faults);
      const std::unique_ptr<SqliteStore> store = openStore();

      EXPECT_TRUE(asideFiles().empty());
      // readBytes does not go through SQLite, so the faults set above do not touch this
      // comparison.
      EXPECT_EQ(readBytes(path_), original);
      const std::vector<std::string> notices = store->drainNotices();
      ASSERT_EQ(notices.size(), 1u) << warnings_.str();
      EXPECT_NE(notices[0].find("'" + path_ + "'"), std::string::npos) << notices[0];
      EXPECT_EQ(store->getInt("coins"), fault.fileReadable ? 5 : 0);
      store->setInt("coins", 6);
      EXPECT_EQ(store->getInt("coins"), 6);
      EXPECT_EQ(readBytes(path_), original);
      if (fault.fileReadable) {
        // The fault passes while the game runs: the next change saves everything.
        vfs.faults = {};
        // Saving this one change must also carry the coins set during the fault, which the
        // reopened store checks below.
        store->setInt("stars", 1);
        EXPECT_FALSE(store->hasUnsavedChanges());
      }
    }
    const std::unique_ptr<SqliteStore> reopened = openStore();
    EXPECT_EQ(reopened->getInt("coins"), fault.fileReadable ? 6 : 5);
    EXPECT_EQ(reopened->getInt("gems"), 7);
    EXPECT_EQ(reopened->getInt("stars"), fault.fileReadable ? 1 : 0);
    EXPECT_TRUE(asideFiles().empty());
  }
}

TEST_F(StoreTest, ADiskThatFillsWhileTheGamePlaysKeepsTheRunsProgressUntilThereIsRoom) {
  FaultyVfs vfs;
  const std::unique_ptr<SqliteStore> store = openStore();
  store->setInt("coins", 5);
  vfs.faults.diskFull = true;
  {
    // Both changes of the purchase fail together when the block ends, and the float after it fails
    // too, yet the player gets a single notice for the whole trouble.
    const StoreTransaction purchase(*store);
    store->setInt("coins", 1);
    store->setInt("buy1", 1);
  }
  store->setFloat("bonus", 2.5f);
  EXPECT_TRUE(store->hasUnsavedChanges());
  EXPECT_EQ(store->drainNotices().size(), 1u) << warnings_.str();
  EXPECT_EQ(store->getInt("coins"), 1);
  EXPECT_FALSE(store->savePending());

  vfs.faults.diskFull = false;
  EXPECT_TRUE(store->savePending());
  const std::vector<std::string> notices = store->drainNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("again"), std::string::npos) << notices[0];
  // Opened while the first store is still alive, so these values can come only from the file, not
  // from the first store's memory or from a save at its closing.
  const std::unique_ptr<SqliteStore> other = openStore();
  EXPECT_EQ(other->getInt("coins"), 1);
  EXPECT_EQ(other->getInt("buy1"), 1);
  EXPECT_EQ(other->getFloat("bonus"), 2.5f);
}

TEST_F(StoreTest, AFolderWhereNoFileCanBeMadeKeepsProgressUntilOneCanBe) {
  FaultyVfs vfs;
  vfs.faults.unopenableFolder = folder_;
  {
    const std::unique_ptr<SqliteStore> store = openStore();
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(store->drainNotices().size(), 1u) << warnings_.str();
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
    // Cleared just before the block ends. No change follows, so the save has to come from the
    // store's closing.
    vfs.faults = {};
  }
  EXPECT_EQ(openStore()->getInt("coins"), 3) << "saved when the store closed";
}

TEST_F(StoreTest, ProgressThatCouldNeverBeSavedIsReportedAsLostWhenTheStoreCloses) {
  {
    FaultyVfs vfs;
    const std::unique_ptr<SqliteStore> store = openStore();
    // Set after the opening, so that the store starts well, and never cleared, so that the last
    // attempt at closing fails too. The warning is read from the fixture's stream, which outlives
    // the store.
    vfs.faults.diskFull = true;
    store->setInt("coins", 3);
  }
  EXPECT_NE(warnings_.str().find("lost"), std::string::npos) << warnings_.str();
}

} // namespace
} // namespace mw
