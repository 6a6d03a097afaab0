/*
 * Checks log rotation on real files in a scratch folder, through GameLog with one object per run
 * and by calling rotateLogs directly. The current log has the plain name, and older ones carry .1,
 * .2 and so on, the higher the older. rotateLogs returns an empty string when it succeeds and a
 * message when a move fails.
 */
#include "app/game_log.h"
#include "app/log_rotation.h"
#include "drivers/sqlite/sqlite_store.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace mw {
namespace {

std::string contents(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string here.
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameLogTest : public ::testing::Test {
protected:
  const ScratchFolder scratch{"game-log"};
  const std::filesystem::path dir = scratch.path();
  const std::filesystem::path log = dir / GameLog::kFileName;
};

// The run before a problem is the one a player can tell us about: the last five are kept.
TEST_F(GameLogTest, EachRunStartsItsOwnLogAndTheFourBeforeAreKept) {
  std::ostringstream err;
  const std::unique_ptr<SqliteStore> store =
      SqliteStore::openFile((dir / "progress.db").string(), err);
  // Each GameLog is destroyed before the next is made, so seven passes are seven runs: .1 ends
  // with run 6, .4 with run 3, and runs 1 and 2 are gone.
  for (int run = 1; run <= 7; ++run) {
    GameLog game(*store, false, err);
    ASSERT_EQ(game.path(), log.string());
    game.stream() << "run " << run << "\n";
  }
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(contents(log), "run 7\n");
  for (int older = 1; older <= 4; ++older) {
    EXPECT_EQ(contents(log.string() + "." + std::to_string(older)),
              "run " + std::to_string(7 - older) + "\n")
        << older;
  }
  EXPECT_FALSE(std::filesystem::exists(log.string() + ".5"));
}

TEST_F(GameLogTest, MissingOlderLogsLeaveNoGapsBehind) {
  std::ofstream(log) << "last\n";
  std::ofstream(log.string() + ".3") << "three runs ago\n";
  ASSERT_EQ(rotateLogs(log, GameLog::kKeptRuns), "");
  EXPECT_FALSE(std::filesystem::exists(log));
  EXPECT_EQ(contents(log.string() + ".1"), "last\n");
  EXPECT_FALSE(std::filesystem::exists(log.string() + ".2"));
  EXPECT_EQ(contents(log.string() + ".4"), "three runs ago\n");
  // A log that cannot be moved is said.
  std::filesystem::remove(log.string() + ".4");
  // A directory that is not empty holds the name .3 has to move to, so the rename fails.
  std::filesystem::create_directories(log.string() + ".4/in the way");
  std::ofstream(log.string() + ".3") << "three runs ago\n";
  EXPECT_NE(rotateLogs(log, GameLog::kKeptRuns).find("cannot keep " + log.string() + ".3"),
            std::string::npos);
}

} // namespace
} // namespace mw
