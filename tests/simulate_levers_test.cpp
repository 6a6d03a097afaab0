/*
 * Runs the simulate command with balance levers set, varied or chosen by difficulty, and checks
 * what it prints, refuses and writes. A fixture sends each run to a folder under a scratch root,
 * keeps the text of both streams, and reads the run's results.csv back as matches with their lever
 * columns. Most tests play short real matches and compare rows that differ in one lever alone, or
 * whole runs that ought to be equal. The last tests turn the environment of a Slurm job array into
 * the slice of matches one task plays, with the environment passed in as a function.
 */
#include "game/balance/balance_levels.h"
#include "game/balance/lever_table.h"
#include "game/game_scenes.h"
#include "options/batch_shard.h"
#include "scratch_folder.h"
#include "simulate/lever_options.h"
#include "simulate/results_file.h"
#include "simulate/simulate_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace mw {
namespace {

// A scratch folder of the test's own, gone afterwards.
class SimulateLeversTest : public ::testing::Test {
protected:
  // Runs the command as from a shell, with --out added last and pointing below the scratch root.
  // Both streams are kept until the next call overwrites them, so they must be checked before
  // another run.
  int simulate(std::vector<std::string> args, const std::string& folder) {
    args.push_back("--out");
    args.push_back((root / folder).string());
    std::ostringstream out;
    std::ostringstream err;
    const int status = runSimulateCommand(args, out, err, scenes);
    printed = out.str();
    errors = err.str();
    return status;
  }

  // Reads a run's matches back and puts the names of its lever columns in columns. A file that
  // does not read throws, which gtest reports as a failure of the test with the reader's own
  // message.
  std::vector<MatchResult> results(const std::string& out, std::vector<std::string>& columns) {
    std::ifstream file(root / out / "results.csv");
    std::string error;
    std::optional<std::vector<MatchResult>> read = readResults(file, out, error, &columns);
    if (!read) {
      throw std::logic_error(error);
    }
    return *read;
  }

  const GameScenes scenes;
  const ScratchFolder scratch{"levers"};
  // Taken from the scratch folder, so it has to be declared after it.
  const std::filesystem::path root = scratch.path();
  std::string printed;
  std::string errors;
};

TEST_F(SimulateLeversTest, AnUnknownLeverOrAValueOutOfItsRangeIsRefusedBeforeAnyMatch) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A list of values is split at its commas and each value is checked alone: "1,9" fails for its
  // 9, and "1," for the empty value after the comma. A difficulty counts as setting its levers,
  // which is why Hard together with a varied EnemySpeed is reported as a clash between --set and
  // --vary.
  const std::vector<Case> cases = {
      {{"--set", "Tower3Cost=5"},
       "--set Tower3Cost=5: there is no balance lever \"Tower3Cost\" (mergewave simulate "
       "--levers lists them)"},
      {{"--set", "Tower1Cost"}, "--set Tower1Cost: that is not NAME=VALUE"},
      {{"--set", "Tower1Cost=0"},
       "--set Tower1Cost takes a whole number from 1 to 1000000, not \"0\""},
      {{"--set", "HitPoints=2.5"},
       "--set HitPoints takes a whole number from 1 to 100000, not \"2.5\""},
      {{"--vary", "EnemySpeed=1,9"}, "--vary EnemySpeed takes a number from 0.1 to 6, not \"9\""},
      {{"--vary", "EnemySpeed=1,"}, "--vary EnemySpeed takes a number from 0.1 to 6, not \"\""},
      {{"--vary", "Tower1Cost=150,190", "--set", "Tower1Cost=160"},
       "Tower1Cost is given to both --set and --vary"},
      {{"--merge", "elsewhere", "--set", "Tower1Cost=160"},
       "--merge reports on matches played before; --set and --vary play new ones"},
      {{"--difficulty", "Hardest"}, "--difficulty takes Normal, Hard or Expert, got \"Hardest\""},
      {{"--difficulty", "Hard", "--vary", "EnemySpeed=1,2"},
       "EnemySpeed is given to both --set and --vary"},
  };
  // The cases share one folder name, since a refused run must not even create its folder. A case
  // that got through would leave it behind and fail the later ones too.
  for (const Case& c : cases) {
    EXPECT_EQ(simulate(c.args, "never"), 2) << c.error;
    EXPECT_EQ(errors, "mergewave simulate: " + c.error + "\n");
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(std::filesystem::exists(root / "never")) << c.error;
  }
}

TEST_F(SimulateLeversTest, LeversListsEveryLeverWithItsTypeNormalValueAndRange) {
  ASSERT_EQ(simulate({"--levers"}, "never"), 0);
  std::istringstream lines(printed);
  std::string line;
  std::map<std::string, std::string> byName;
  while (std::getline(lines, line)) {
    // The lever's name is the text up to the first space. A line without a space is kept whole, as
    // find then gives npos.
    byName[line.substr(0, line.find(' '))] = line;
  }
  // The check goes from the table to the printed lines, so a new lever needs no change here, and
  // lines that name no lever do no harm.
  for (const Lever& l : leverTable()) {
    ASSERT_TRUE(byName.count(l.name)) << l.name;
  }
  std::istringstream row(byName.at("Tower1Cost"));
  // The range is printed as "1 to 1000000", so its middle word needs a variable of its own to be
  // read past.
  std::string name, type, normal, low, to, high;
  row >> name >> type >> normal >> low >> to >> high;
  EXPECT_EQ(type + " " + normal + " " + low + " " + to + " " + high, "int32 170 1 to 1000000");
  std::istringstream speed(byName.at("EnemySpeed"));
  speed >> name >> type >> normal >> low >> to >> high;
  EXPECT_EQ(type + " " + normal + " " + low + " " + to + " " + high, "float 1.8 0.1 to 6");
}

// Every combination of two varied levers, the same seeds for each, in the table's order of
// the levers and from the lowest values up; the cheaper towers make a richer match.
TEST_F(SimulateLeversTest, AGridOfTwoLeversPlaysEveryCombinationOnTheSameSeeds) {
  // Two values of each lever, one strategy and two seeds make 2 x 2 x 1 x 2 = 8 matches. The
  // levers are given in the reverse of the table's order and their values from high to low, so the
  // order checked below cannot simply be that of the command line.
  ASSERT_EQ(
      simulate({"--matches", "2", "--strategy", "simple", "--waves", "3", "--extra", "0", "--vary",
                "WaveSizeOffset=20,2", "--vary", "Tower1Cost=190,150", "--jobs", "3"},
               "grid"),
      0)
      << errors;
  std::vector<std::string> columns;
  const std::vector<MatchResult> rows = results("grid", columns);
  EXPECT_EQ(columns, (std::vector<std::string>{"Tower1Cost", "WaveSizeOffset"}));
  ASSERT_EQ(rows.size(), 8u);
  std::vector<std::string> order;
  for (const MatchResult& r : rows) {
    order.push_back(describeLever(r.levers[0]) + " " + describeLever(r.levers[1]) + " " +
                    std::to_string(r.seed));
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{
                "Tower1Cost=150 WaveSizeOffset=2 1", "Tower1Cost=150 WaveSizeOffset=2 2",
                "Tower1Cost=150 WaveSizeOffset=20 1", "Tower1Cost=150 WaveSizeOffset=20 2",
                "Tower1Cost=190 WaveSizeOffset=2 1", "Tower1Cost=190 WaveSizeOffset=2 2",
                "Tower1Cost=190 WaveSizeOffset=20 1", "Tower1Cost=190 WaveSizeOffset=20 2"}));
  // Larger waves bring more kills; towers bought cheaper leave more gold standing.
  EXPECT_GT(rows[2].kills, rows[0].kills);
  // Rows 0 and 2 share seed 1 and the tower cost of 150 and differ in the wave size offset, 2
  // against 20. Rows 0 and 4 share the seed and the offset and differ in the cost, 150 against
  // 190. Each comparison thus shows the effect of one lever.
  EXPECT_NE(rows[0].waves, rows[4].waves);

  // Each varied lever gets its own three charts, named after the figure and the lever, such as
  // wave_by_Tower1Cost.svg. A file that is missing reads as empty text and fails the searches
  // below.
  for (const std::string lever : {"Tower1Cost", "WaveSizeOffset"}) {
    for (const std::string plot : {"clear_rate_by_", "wave_by_", "hit_points_lost_by_"}) {
      std::ifstream svg(root / "grid" / (plot + lever + ".svg"));
      std::stringstream text;
      text << svg.rdbuf();
      EXPECT_NE(text.str().find("<g class=\"series\" data-name=\"simple\">"), std::string::npos)
          << plot << lever;
      EXPECT_NE(text.str().find("<polygon class=\"band\""), std::string::npos) << plot << lever;
    }
  }
  std::ifstream json(root / "grid" / "summary.json");
  std::stringstream summary;
  summary << json.rdbuf();
  EXPECT_NE(summary.str().find("\"levers\": {\"columns\": [\"Tower1Cost\", \"WaveSizeOffset\"], "
                               "\"varied\": [\"Tower1Cost\", \"WaveSizeOffset\"]"),
            std::string::npos);
  EXPECT_NE(printed.find("By lever values"), std::string::npos);
  // The spaces are part of what is looked for, so a change to the widths of the table's columns
  // fails here as well.
  EXPECT_NE(printed.find("         150               2        2"), std::string::npos) << printed;
}

// Setting a lever to its Normal value plays the very matches of a run without levers, and a run
// without levers writes no lever column.
TEST_F(SimulateLeversTest, LeversAtTheirNormalValuesPlayTheMatchesOfNormal) {
  const std::vector<std::string> common = {"--matches", "2", "--strategy", "sensible",
                                           "--waves",   "4", "--extra",    "0"};
  ASSERT_EQ(simulate(common, "normal"), 0) << errors;
  std::vector<std::string> args = common;
  // 170 is the normal cost that --levers prints for Tower1Cost; both levers are given the values
  // they already have.
  args.insert(args.end(), {"--set", "Tower1Cost=170", "--set", "EnemyHealth=180"});
  ASSERT_EQ(simulate(args, "set"), 0) << errors;
  std::vector<std::string> normalColumns;
  std::vector<std::string> setColumns;
  const std::vector<MatchResult> normal = results("normal", normalColumns);
  std::vector<MatchResult> set = results("set", setColumns);
  EXPECT_TRUE(normalColumns.empty());
  EXPECT_EQ(setColumns, (std::vector<std::string>{"Tower1Cost", "EnemyHealth"}));
  // The run with --set records its levers in every row and the other run has none, so they are
  // removed before the matches themselves are compared.
  for (MatchResult& r : set) {
    r.levers.clear();
  }
  EXPECT_EQ(set, normal);
  std::ifstream file(root / "normal" / "results.csv");
  std::string header;
  std::getline(file, header);
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // header begins with these columns.
  EXPECT_EQ(header.rfind("strategy,seed,last_wave,extra_seconds,wave,lost,", 0), 0u) << header;
}

// --difficulty is its level's --set: the same matches, the same columns, and a --set after it
// takes its lever back.
TEST_F(SimulateLeversTest, ADifficultyPlaysItsLevelsLeversAsSetGivesThem) {
  const std::vector<std::string> common = {"--matches", "2", "--strategy", "simple",
                                           "--waves",   "3", "--extra",    "0"};
  std::vector<std::string> byName = common;
  // The level's name is accepted in lower case here and with a capital further down.
  byName.insert(byName.end(), {"--difficulty", "hard"});
  ASSERT_EQ(simulate(byName, "named"), 0) << errors;
  std::vector<std::string> bySet = common;
  for (const LeverValue& v : difficultyLevel(Difficulty::Hard).changed) {
    // describeLever writes a lever as NAME=VALUE, the very form --set reads, so the level's own
    // table supplies the arguments and a change to the level needs no change here.
    bySet.insert(bySet.end(), {"--set", describeLever(v)});
  }
  ASSERT_EQ(simulate(bySet, "set"), 0) << errors;
  std::vector<std::string> namedColumns;
  std::vector<std::string> setColumns;
  const std::vector<MatchResult> named = results("named", namedColumns);
  EXPECT_EQ(named, results("set", setColumns));
  EXPECT_EQ(namedColumns, setColumns);
  EXPECT_EQ(namedColumns.size(), difficultyLevel(Difficulty::Hard).changed.size());
  ASSERT_EQ(named.size(), 2u);
  // The first sample is taken as the match starts, before any enemy can cost hit points.
  EXPECT_EQ(named[0].waves.front().hitPoints, 20) << "Hard's hit points";

  std::vector<std::string> overridden = byName;
  // A second value for a lever replaces the first when both set it, while setting and varying the
  // same lever is refused.
  overridden.insert(overridden.end(), {"--set", "HitPoints=30"});
  ASSERT_EQ(simulate(overridden, "overridden"), 0) << errors;
  std::vector<std::string> columns;
  EXPECT_EQ(results("overridden", columns)[0].waves.front().hitPoints, 30);

  std::vector<std::string> normal = common;
  // Normal changes no lever, so this run must leave neither levers in its matches nor columns in
  // its file.
  normal.insert(normal.end(), {"--difficulty", "Normal"});
  ASSERT_EQ(simulate(normal, "normal"), 0) << errors;
  EXPECT_TRUE(results("normal", columns).front().levers.empty());
  // The same vector was passed for the run before, so its being empty also shows that reading a
  // file replaces the names already there.
  EXPECT_TRUE(columns.empty());
}

// Outside a job array --shard slurm has no slice to take, and nothing is played.
TEST_F(SimulateLeversTest, ShardSlurmOutsideAnArrayIsRefused) {
  // The command reads the real environment, where a task of a job array would have a slice to take
  // and the refusal would not come.
  if (processEnvironment("SLURM_ARRAY_TASK_ID") != nullptr) {
    GTEST_SKIP() << "the tests run as a task of a job array";
  }
  EXPECT_EQ(simulate({"--shard", "slurm"}, "never"), 2);
  EXPECT_EQ(errors, "mergewave simulate: --shard slurm: this is no task of a Slurm job array "
                    "(SLURM_ARRAY_TASK_ID is not set); submit it with sbatch --array=1-N\n");
  EXPECT_FALSE(std::filesystem::exists(root / "never"));
}

TEST(SlurmShardTest, TheArraysTaskIsItsSliceAndOnlyAnArrayOfEveryIdHasOne) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string problem; // empty: the slice below
    Shard slice;
  };
  // The ids need not start at 1: the slice is the id less the lowest id, plus one. In an array
  // from 5 to 8, id 5 takes slice 1 of 4 and id 7 takes slice 3 of 4.
  const std::map<std::string, std::string> first = {{"SLURM_ARRAY_TASK_ID", "5"},
                                                    {"SLURM_ARRAY_TASK_MIN", "5"},
                                                    {"SLURM_ARRAY_TASK_MAX", "8"},
                                                    {"SLURM_ARRAY_TASK_COUNT", "4"}};
  std::map<std::string, std::string> third = first;
  third["SLURM_ARRAY_TASK_ID"] = "7";
  // From 5 to 11 there are seven ids but only four tasks, so counting from the lowest id would not
  // number the slices 1 to 4.
  std::map<std::string, std::string> stepped = first;
  stepped["SLURM_ARRAY_TASK_MAX"] = "11";
  std::map<std::string, std::string> broken = first;
  broken["SLURM_ARRAY_TASK_MIN"] = "five";
  const std::vector<Case> cases = {
      {first, "", {1, 4}},
      {third, "", {3, 4}},
      {{},
       "--shard slurm: this is no task of a Slurm job array (SLURM_ARRAY_TASK_ID is not "
       "set); submit it with sbatch --array=1-N",
       {}},
      {stepped,
       "--shard slurm: the array's 4 tasks do not number every id from 5 to 11 (a stepped or "
       "listed --array); give --array=1-N",
       {}},
      {broken, "--shard slurm: SLURM_ARRAY_TASK_MIN is no whole number (\"five\")", {}},
  };
  for (const Case& c : cases) {
    // No case expects 9/9, so a slice that was never filled in cannot pass for a right one.
    Shard shard{9, 9};
    // The variables come from the case's map through this function, with null for one that is not
    // set, so the test leaves the process's environment alone.
    const std::string problem = slurmShard(
        1000,
        [&c](const char* name) -> const char* {
          const auto it = c.env.find(name);
          return it == c.env.end() ? nullptr : it->second.c_str();
        },
        shard);
    EXPECT_EQ(problem, c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(shard.index, c.slice.index);
      EXPECT_EQ(shard.count, c.slice.count);
    }
  }
  // Slices count from 1, so 0 of 3 is refused, and so are 11 slices where the second argument is
  // 10.
  EXPECT_EQ(shardOf("2/3", 10)->index, 2);
  EXPECT_FALSE(shardOf("0/3", 10));
  EXPECT_FALSE(shardOf("2/11", 10));
}

} // namespace
} // namespace mw
