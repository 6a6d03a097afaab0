/*
 * Plays short matches with the simple player, keeps them as replay files and verifies them, to
 * show how changed balance levers and named levels are recorded and judged. The fixture's played()
 * makes a file and read() turns it into a Replay, which a test may alter before verify() replays
 * it in memory or write() stores it for the command. verifyCommand() runs the command line itself
 * and keeps its output for the checks. The later tests cover its exit statuses and the splitting
 * of a run into shards that are merged again.
 */
#include "app/verify_command.h"
#include "drivers/headless/silent_audio_output.h"
#include "game/balance/balance_levels.h"
#include "game/balance/lever_table.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/replay_format.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "replay/replay_writer.h"
#include "scratch_folder.h"
#include "simulate/match_runner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace mw {
namespace {

// Both lookups are dereferenced unchecked, so the name must be in the lever table and the text a
// value that lever takes. A lever the game lacks has to be built as a LeverValue by hand.
LeverValue lever(const std::string& name, const std::string& text) {
  std::string error;
  return *readLeverValue(*findLever(name), text, error);
}

// A scratch folder of the test's own, gone afterwards.
class ReplayLeversTest : public ::testing::Test {
protected:
  // A short match of the simple player kept as a replay; its path.
  std::filesystem::path played(const std::uint64_t seed, const LeverValues& levers) {
    const std::string where = (root / "replays").string();
    MatchSettings settings;
    settings.lastWave = 2;
    settings.extraSeconds = 0;
    playMatch("simple", seed, settings, scenes, std::cerr, &where, levers);
    // Rebuilds the name playMatch gives the file: the seed, then every lever passed in, in the
    // order given. Seed 7 with KillScore 7 is simple-7-KillScore=7.mwreplay. Different levers thus
    // give different files, and matches of one seed can lie side by side.
    std::string name = "simple-" + std::to_string(seed);
    for (const LeverValue& l : levers) {
      name += "-" + describeLever(l);
    }
    return root / "replays" / (name + ".mwreplay");
  }
  Replay read(const std::filesystem::path& file) {
    // Takes for granted that the file exists and parses; both results are dereferenced without a
    // check.
    return *parseReplay(*readWholeFile(file.string())).replay;
  }
  Verification verify(const Replay& replay, const ReplayGame& game) {
    SilentAudioOutput silence;
    // Encodes the replay first, so a change made to it in memory goes through the format as a
    // file's contents would.
    return verifyReplay(encodeReplay(replay), game, silence);
  }
  std::filesystem::path write(const std::string& name, const Replay& replay) {
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    const std::filesystem::path file = root / name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete by
    // the time its path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  int verifyCommand(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runVerifyCommand(args, out, err, scenes);
    // Each call replaces what the one before printed; a test that compares two runs has to copy
    // the text in between.
    printed = out.str();
    errors = err.str();
    return status;
  }

  const GameScenes scenes;
  const ScratchFolder scratch{"replay-levers"};
  // Members are initialised in the order they are declared, so root has to stay below scratch,
  // whose path it takes.
  const std::filesystem::path root = scratch.path();
  std::string printed;
  std::string errors;
};

TEST_F(ReplayLeversTest, ChangedLeversAreKeptInTheStartAndOnlyThen) {
  ReplayStart start;
  start.rulesVersion = 1;
  start.random = {1, 2, 3, 4}; // as every match has, never all zeros
  const std::vector<std::uint8_t> normal = encodeStart(start);
  start.levers = {lever("Tower1Cost", "150"), lever("EnemySpeed", "2.25")};
  const std::vector<std::uint8_t> changed = encodeStart(start);
  // The flags byte follows "MWRP", the format version, the block's kind and length, the rules
  // version and the start time.
  EXPECT_EQ(normal[9], 0) << "no flag for Normal";
  // Index 9 is the four letters plus one byte each for the five values after them. It holds only
  // while those stay small: a real start time needs more than a byte and would move the flags. The
  // 8 is the levers' flag, with no other set.
  EXPECT_EQ(changed[9], 8);
  EXPECT_GT(changed.size(), normal.size());

  // No events and no result: a start alone already makes a replay that parses.
  Replay replay;
  replay.start = start;
  const ParsedReplay parsed = parseReplay(encodeReplay(replay));
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_EQ(parsed.replay->start.levers, start.levers);
}

// The changed lever reaches the replayed match: without it the same inputs come to another
// score, and with it the line ends in "changed levers", never in "agrees".
TEST_F(ReplayLeversTest, AReplayWithChangedLeversPlaysWithThemAndSaysSo) {
  // Tower1Cost is passed at Normal's own value, 170, so it shows in the file's name but not in the
  // start, where only KillScore remains.
  const Replay replay = read(played(4, {lever("Tower1Cost", "170"), lever("KillScore", "7")}));
  ASSERT_EQ(replay.start.levers, (LeverValues{lever("KillScore", "7")}))
      << "only what differs from Normal is kept";
  const ReplayGame game = gameReplays(scenes);
  const Verification v = verify(replay, game);
  EXPECT_EQ(v.outcome, Verification::Outcome::ChangedLevers) << describeVerification(v);
  const std::string line = describeVerification(v);
  EXPECT_NE(line.find(" with KillScore=7: changed levers"), std::string::npos) << line;
  // "changed levers" is 14 characters, so this compares exactly the end of the line.
  EXPECT_EQ(line.substr(line.size() - 14), "changed levers");

  // The recorded result still comes from KillScore 7, while the replayed match now scores by
  // Normal's value, so the two cannot meet.
  Replay stripped = replay;
  stripped.start.levers.clear();
  EXPECT_EQ(verify(stripped, game).outcome, Verification::Outcome::Disagrees);

  // A set of levers the game knows by name verifies as Normal does.
  ReplayGame knowing = game;
  // The replay was made before this level was added and cannot hold its name, so it is the values
  // that match.
  knowing.levels.push_back(BalanceLevel{"Generous", {lever("KillScore", "7")}, ""});
  EXPECT_EQ(verify(replay, knowing).outcome, Verification::Outcome::Agrees);

  Replay unknown = replay;
  // Built by hand because lever() needs a name from the table. A lever that cannot be set makes
  // the replay Unreadable rather than being skipped, which would replay another match.
  unknown.start.levers.push_back(LeverValue{"Tower9Cost", false, 3, 0});
  const Verification refused = verify(unknown, game);
  EXPECT_EQ(refused.outcome, Verification::Outcome::Unreadable);
  EXPECT_EQ(refused.problem, "it was played with balance levers this game cannot set: this game "
                             "has no balance lever \"Tower9Cost\"");
}

// A match on a level of the game keeps the level's name beside its levers, and verifies as
// Normal does; a name or values the game knows no level of are changed levers.
TEST_F(ReplayLeversTest, AMatchOnHardRecordsItsLevelAndAgreesOnlyAsALevelTheGameKnows) {
  const LeverValues& hard = difficultyLevel(Difficulty::Hard).changed;
  const Replay replay = read(played(6, hard));
  EXPECT_EQ(replay.start.levers, hard);
  EXPECT_EQ(replay.start.level, "Hard");
  const ReplayGame game = gameReplays(scenes);
  const Verification v = verify(replay, game);
  EXPECT_EQ(v.outcome, Verification::Outcome::Agrees) << describeVerification(v);
  const std::string line = describeVerification(v);
  // A known level is shown by its name, "on Hard", where unknown levers are listed one by one
  // after "with".
  EXPECT_EQ(line.substr(line.find(';')),
            "; replayed " + describeFigures(v.replayed) + " on Hard: agrees");
  const Replay normal = read(played(6, {}));
  EXPECT_EQ(normal.start.level, "") << "Normal's start is as it always was";

  struct Case {
    std::string name;
    // A reference, so both replays must outlive the cases; the loop changes a copy, which leaves
    // them whole for the next case.
    const Replay& played;
    std::string level;
    Verification::Outcome outcome;
  };
  // An empty name is looked up by the levers' values. A name that is there has to be a level of
  // the game and have just these values, or the match counts as changed levers.
  const std::vector<Case> cases = {
      {"unnamed, as a build that named no levels wrote it", replay, "",
       Verification::Outcome::Agrees},
      {"a level this game does not know", replay, "Nightmare",
       Verification::Outcome::ChangedLevers},
      {"another level's name", replay, "Expert", Verification::Outcome::ChangedLevers},
      {"a level's name on Normal's levers", normal, "Hard", Verification::Outcome::ChangedLevers},
  };
  for (const Case& c : cases) {
    Replay changed = c.played;
    changed.start.level = c.level;
    const Verification checked = verify(changed, game);
    EXPECT_EQ(checked.outcome, c.outcome) << c.name << ": " << describeVerification(checked);
    // Whether the game knows the level is for verifying to decide; the format gives back any of
    // these names as written.
    const ParsedReplay parsed = parseReplay(encodeReplay(changed));
    ASSERT_TRUE(parsed.replay) << parsed.error;
    EXPECT_EQ(parsed.replay->start.level, c.level) << c.name;
  }
}

TEST_F(ReplayLeversTest, VerifyExitsWithTheWorstOfAgreeingChangedDisagreeingAndUnreadable) {
  const std::filesystem::path normal = played(5, {});
  const std::filesystem::path levered = played(5, {lever("KillScore", "7")});
  Replay changed = read(normal);
  // Only the recorded score is altered, not the inputs, so the match replays as before and ends in
  // another score than the file claims.
  changed.result->figures.score += 4;
  const std::filesystem::path disagreeing = write("disagreeing.mwreplay", changed);
  struct Case {
    std::vector<std::string> files;
    int status;
  };
  // From best to worst the statuses are 0 agrees, 3 changed levers, 1 disagrees, 2 unreadable. The
  // worst is not the highest number: a levered file beside a disagreeing one exits with 1, not 3.
  const std::vector<Case> cases = {
      {{normal.string()}, 0},
      {{normal.string(), levered.string()}, 3},
      {{levered.string(), disagreeing.string()}, 1},
      {{disagreeing.string(), levered.string(), (root / "missing").string()}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(verifyCommand(c.files), c.status) << printed << errors;
  }
}

// Shards of a folder of replays, each verifying its slice of the files sorted by their paths,
// merged: the lines of one run in the files' order, and its exit status.
TEST_F(ReplayLeversTest, ShardsKeepTheirLinesAndMergeIntoOneRunsOutput) {
  std::vector<std::string> files;
  for (const std::uint64_t seed : {7, 8, 9}) {
    files.push_back(played(seed, {}).string());
  }
  files.push_back(played(7, {lever("KillScore", "7")}).string());
  ASSERT_EQ(verifyCommand(files), 3) << errors;
  std::vector<std::string> sorted = files;
  std::sort(sorted.begin(), sorted.end());
  // The shards get the files backwards, so they come out right only if each sorts the paths itself
  // before taking its slice.
  std::vector<std::string> reversed(sorted.rbegin(), sorted.rend());
  // A plain run prints in the order of its arguments, so the output to compare with has to come
  // from the sorted list.
  ASSERT_EQ(verifyCommand(sorted), 3);
  const std::string oneRun = printed;

  std::vector<std::string> folders;
  std::vector<int> statuses;
  for (int i = 1; i <= 3; ++i) {
    std::vector<std::string> args = {"--shard", std::to_string(i) + "/3", "--out",
                                     (root / ("task" + std::to_string(i))).string()};
    args.insert(args.end(), reversed.begin(), reversed.end());
    statuses.push_back(verifyCommand(args));
    folders.push_back((root / ("task" + std::to_string(i))).string());
  }
  // Four files in three slices: 0-1, 1-2, 2-4 of the sorted list, where the levered
  // simple-7-KillScore=7 comes first ('-' before '.').
  EXPECT_EQ(statuses, (std::vector<int>{3, 0, 0}));
  // Given as shards 3, 1, 2, since folders counts from 0: the merged lines must follow the files'
  // order, not the folders'. The status is the worst of 3, 0 and 0.
  std::vector<std::string> merge = {"--merge", folders[2], folders[0], folders[1]};
  EXPECT_EQ(verifyCommand(merge), 3) << errors;
  EXPECT_EQ(printed, oneRun);

  EXPECT_EQ(verifyCommand({"--merge", folders[0], folders[2]}), 2);
  EXPECT_EQ(errors, "mergewave verify: shard 2 of 3 is missing: its task kept nothing, or its "
                    "folder was not given\n");
  // All three shards are there, but the first one twice; merging it would repeat its lines, so
  // this is refused too.
  EXPECT_EQ(verifyCommand({"--merge", folders[0], folders[0], folders[1], folders[2]}), 2);
  EXPECT_NE(errors.find("shard 1 is given twice"), std::string::npos) << errors;
  // A replay file stands where a shard's folder should be.
  EXPECT_EQ(verifyCommand({"--merge", folders[0], files[0]}), 2);
  EXPECT_EQ(verifyCommand({"--shard", "4/3", files[0]}), 2);
  EXPECT_NE(errors.find("--shard takes I/N with 1 <= I <= N, or slurm, got \"4/3\""),
            std::string::npos)
      << errors;
}

} // namespace
} // namespace mw
