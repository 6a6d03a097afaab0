#include "program_fixture.h"
#include "replay/replay_format.h"
#include "replay/replay_storage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> replaysIn(const fs::path& folder) {
  std::vector<fs::path> kept;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    kept.push_back(entry.path());
  }
  return kept;
}

TEST(ResumeCommandTest, WithNoMatchToGoOnWithItSaysSoAndExitsWithTwo) {
  const fs::path dir = scratchFolder();
  const fs::path script = dir / "rest.mw";
  std::ofstream(script) << "frame\n";
  for (const std::string& how :
       {std::string("--resume --frames 2"), "--resume --script " + script.string(),
        "play --resume --script " + script.string() + " --frames 2"}) {
    const ProgramRun run = runProgram(how + " --store " + (dir / "progress.db").string());
    EXPECT_EQ(run.status, 2) << how << "\n" << run.err;
    EXPECT_NE(run.err.find("mergewave: no unfinished match to resume"), std::string::npos)
        << run.err;
  }
  // A script's progress in memory keeps no match to go on with either.
  const ProgramRun inMemory = runProgram("--resume --script " + script.string());
  EXPECT_EQ(inMemory.status, 2) << inMemory.err;
  for (const char* both : {"--resume --record a.mw", "--resume --watch a.mwreplay"}) {
    const ProgramRun refused = runProgram(both);
    EXPECT_EQ(refused.status, 2) << both;
    EXPECT_NE(refused.err.find("use one"), std::string::npos) << refused.err;
  }
  fs::remove_all(dir);
}

// The game stopped just before it wrote the match's end (its result block cut off, as a kill
// leaves it): a person goes on with it from the command line, paused, and it stays one replay
// that verifies, with every frame it had and those the window's real time played on.
TEST(ResumeCommandTest, APersonGoesOnWithTheMatchTheGameStoppedIn) {
  const fs::path dir = scratchFolder();
  fs::remove_all(dir / "replays");
  const fs::path script = dir / "match.mw";
  std::ofstream(script) << "ui-router on\nstore set int privacy 1\nscene 1\n"
                           "frame 0.016666668 400\ncall GameController.SetTower1\nframe\n"
                           "tap #TowerCell[0]\nframe 0.016666668 300\n";
  const std::string store = (dir / "progress.db").string();
  ASSERT_EQ(
      runProgram("play --script " + script.string() + " --frames 100000 --store " + store).status,
      0);
  const std::vector<fs::path> kept = replaysIn(dir / "replays");
  ASSERT_EQ(kept.size(), 1u);
  const std::vector<std::uint8_t> finished = readWholeFile(kept[0].string()).value();
  ASSERT_TRUE(parseReplay(finished).replay->result);
  // Every block but the result.
  std::size_t cut = 0;
  const WholeBlocks all = wholeBlocks(finished);
  for (std::size_t bytes = finished.size(); bytes > 0 && cut == 0; --bytes) {
    const WholeBlocks fewer = wholeBlocks(std::span(finished).first(bytes));
    if (fewer.count == all.count - 1) {
      cut = fewer.bytes;
    }
  }
  ASSERT_GT(cut, 0u);
  fs::resize_file(kept[0], cut);
  const std::uint64_t stoppedAt =
      parseReplay(readWholeFile(kept[0].string()).value()).replay->frameCount();
  EXPECT_EQ(stoppedAt, parseReplay(finished).replay->frameCount());

  const ProgramRun resumed = runProgram("--resume --frames 30 --size 640x360 --store " + store);
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  ASSERT_EQ(replaysIn(dir / "replays").size(), 1u);
  const ParsedReplay after = parseReplay(readWholeFile(kept[0].string()).value());
  ASSERT_TRUE(after.replay) << after.error;
  EXPECT_TRUE(after.replay->result);
  EXPECT_GE(after.replay->frameCount(), stoppedAt);
  const ProgramRun verified = runProgram("verify " + kept[0].string());
  EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
  EXPECT_NE(verified.out.find(": agrees"), std::string::npos) << verified.out;
  // Gone on with once, the match is not offered again.
  EXPECT_EQ(runProgram("--resume --frames 2 --store " + store).status, 2);
  fs::remove_all(dir);
}

} // namespace
} // namespace mw
