/*
 * Tests the match simulator from a single click up to the whole command. At the bottom a view of
 * the screen clicks and reads only what shows, and strategies play short matches through it. Above
 * that a pool hands matches to threads and reports its progress, and results go to a file, into
 * statistics and onto charts. The command tests then run all of it on scratch folders, or merge
 * folders of results made up by hand. Results compare equal field by field, so the same strategy,
 * seed and settings must give the same match in any thread.
 */
#include "drivers/sqlite/sqlite_store.h"
#include "frontend/headless/headless_platform.h"
#include "game/game_scenes.h"
#include "scratch_folder.h"
#include "simulate/match_pool.h"
#include "simulate/match_runner.h"
#include "simulate/match_screen.h"
#include "simulate/match_statistics.h"
#include "simulate/player_view.h"
#include "simulate/results_file.h"
#include "simulate/simulate_command.h"
#include "simulate/svg_chart.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

namespace mw {
namespace {

// --- Playing through the screen ---------------------------------------------------------------

class PlayerViewTest : public ::testing::Test {
protected:
  // The store lives in memory, so nothing is left on disk. The view is built on the platform's
  // world, which is why the platform is declared first.
  PlayerViewTest() : platform(SqliteStore::openInMemory(std::cerr)), view(platform.world()) {
    World& world = platform.world();
    registerGameAssets(world.resources());
    world.setSceneCatalog(scenes);
    // The scene is loaded only once the assets and the catalog it comes from are in place, and one
    // frame then runs before any test looks at the screen.
    world.loadSceneNow(kMatchScene);
    world.runFrame(kSimulatedFrame);
  }

  const GameScenes scenes;
  HeadlessPlatform platform;
  PlayerView view;
};

TEST_F(PlayerViewTest, OnlyWhatShowsCanBeClickedOrRead) {
  // The same label is read once as text and once as a number; 680 is the gold a match starts with.
  EXPECT_EQ(view.read(screen::kGold), "680");
  EXPECT_EQ(view.readNumber(screen::kGold), 680);
  EXPECT_EQ(screen::wave(view), 0);
  // Out of build mode the way out of it is hidden, and so is the game-over panel's text.
  EXPECT_FALSE(view.click(screen::kCancelBuild));
  EXPECT_FALSE(view.read("End Score"));
  EXPECT_FALSE(view.click("No Such Button"));

  // The button to cancel building shows straight after the click, without a frame in between.
  ASSERT_TRUE(view.click(screen::kBuildTower));
  EXPECT_TRUE(view.shows(screen::kCancelBuild));
  platform.world().runFrame(kSimulatedFrame);
  // Stops the test here if the board is not as expected, since the next step taps the first cell.
  ASSERT_EQ(view.cellCount(), 39u);
  view.tapCell(0);
  platform.world().runFrame(kSimulatedFrame);
  // One tap in build mode buys one tower and ends the mode, so the cancel button is hidden again
  // once the frame has run.
  EXPECT_EQ(view.readNumber(screen::kGold), 680 - screen::kTowerPrice);
  EXPECT_FALSE(view.shows(screen::kCancelBuild));
}

// What is expected of a strategy over three waves: whether it loses, and whether it has built any
// towers by its third sample.
struct ShortMatchCase {
  const char* strategy;
  bool lost;
  bool builds;
};

class ShortMatchTest : public ::testing::TestWithParam<ShortMatchCase> {};

// Three waves: the board alone does not hold them, every player that builds does.
TEST_P(ShortMatchTest, EachStrategyPlaysThroughTheScreen) {
  const ShortMatchCase c = GetParam();
  const GameScenes scenes;
  // The settings are the last wave, 3, and the seconds of extra play, 0, so a match that holds
  // ends as soon as its waves are over.
  const MatchResult r = playMatch(c.strategy, 5, MatchSettings{3, 0}, scenes, std::cerr);
  EXPECT_EQ(r.lost, c.lost) << c.strategy;
  EXPECT_EQ(r.cleared, !c.lost) << c.strategy;
  // A match has one sample from its start and one more for each wave it holds. Three waves held
  // make four samples; a match lost in the third has only three. The check has to stop the test on
  // failure, because the third sample is read next.
  ASSERT_EQ(r.waves.size(), c.lost ? 3u : 4u) << c.strategy;
  const std::array<std::int32_t, kTowerTiers>& towers = r.waves[2].towersByTier;
  // Adding up the three lowest tiers is enough to tell builders from the idle player, even if
  // towers were merged upwards in between.
  const std::int32_t built = towers[0] + towers[1] + towers[2];
  EXPECT_EQ(built > 0, c.builds) << c.strategy;
  EXPECT_EQ(r.waves[2].towerDamagePerSecond > 0, c.builds) << c.strategy;
  EXPECT_EQ(r.waves[0].hitPoints, 30);
}

INSTANTIATE_TEST_SUITE_P(Strategies, ShortMatchTest,
                         ::testing::Values(ShortMatchCase{"idle", true, false},
                                           ShortMatchCase{"simple", false, true},
                                           ShortMatchCase{"sensible", false, true},
                                           ShortMatchCase{"merger", false, true}));

TEST(MatchRunnerTest, AMatchIsTheSameEveryTimeItIsPlayed) {
  const GameScenes scenes;
  const MatchResult first = playMatch("sensible", 9, MatchSettings{4, 0}, scenes, std::cerr);
  const MatchResult again = playMatch("sensible", 9, MatchSettings{4, 0}, scenes, std::cerr);
  // Another seed must change the samples, or the equality above could come from a match that
  // ignores its seed.
  const MatchResult other = playMatch("sensible", 10, MatchSettings{4, 0}, scenes, std::cerr);
  EXPECT_EQ(first, again);
  EXPECT_NE(first.waves, other.waves);
}

TEST(MatchPoolTest, LongStrategiesAreHandedOutFirstEachInSeedOrder) {
  const std::vector<MatchTask> tasks = {{"idle", 1},   {"idle", 2},     {"simple", 1},
                                        {"simple", 2}, {"sensible", 1}, {"merger", 1}};
  // These are positions in the list of tasks: the sensible match first, then both simple ones, the
  // merger and the idle ones last. With the longest matches started early, no thread is left alone
  // with a long one at the end.
  const std::vector<std::size_t> expected = {4, 2, 3, 5, 0, 1};
  EXPECT_EQ(handOutOrder(tasks), expected);
}

TEST(MatchPoolTest, ResultsComeInTheTasksOrderWhateverTheThreads) {
  const GameScenes scenes;
  const std::vector<MatchTask> tasks = {{"idle", 3},   {"merger", 4}, {"sensible", 5},
                                        {"simple", 6}, {"idle", 7},   {"sensible", 8}};
  const MatchSettings settings{2, 0};
  // The pool is given two functions, one that plays a task and one that tells the time. This clock
  // stands still at zero, so the progress report has to cope with no time having passed. The first
  // is called from several threads at once and shares the scenes, which are constant.
  const MatchPoolParts parts{[&](const MatchTask& task) {
                               return playMatch(task.strategy, task.seed, settings, scenes,
                                                std::cerr);
                             },
                             [] { return 0.0; }};
  std::ostringstream progress;
  const std::vector<MatchResult> alone = playMatches(tasks, 1, parts, progress);
  ASSERT_EQ(alone.size(), tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // Playing each task again outside the pool shows that a result belongs to the task at its own
    // position, and not merely that the pool agrees with itself.
    EXPECT_EQ(alone[i], playMatch(tasks[i].strategy, tasks[i].seed, settings, scenes, std::cerr));
  }
  // More threads than matches, and fewer.
  for (const std::size_t jobs : {3u, 16u}) {
    EXPECT_EQ(playMatches(tasks, jobs, parts, progress), alone) << jobs;
  }
}

// --- Results and figures ------------------------------------------------------------------

MatchResult sampleResult(const std::string& strategy, const std::uint64_t seed) {
  // Makes up a result without playing. Its figures need not fit together, as a cleared match with
  // -2 hit points shows; they are there to give files and statistics negative, zero and fractional
  // numbers to handle.
  MatchResult r;
  r.strategy = strategy;
  r.seed = seed;
  r.settings = {30, 120};
  r.wave = 31;
  r.cleared = true;
  r.score = 4012;
  r.extraScore = 7;
  r.kills = 1003;
  r.gems = 40;
  r.hitPoints = -2;
  r.frames = 117000;
  WaveSample first;
  first.hitPoints = 30;
  first.gold = 680;
  first.mana = 200;
  WaveSample later = first;
  // A float with this many digits comes back equal only if the file keeps enough of them.
  later.towerDamagePerSecond = 1234.5678f;
  later.towersByTier = {3, 2, 1, 0, 0, 1};
  r.waves = {first, later};
  return r;
}

TEST(ResultsFileTest, WrittenResultsReadBackAndWriteTheSameFile) {
  MatchResult lostEarly = sampleResult("idle", 3);
  // With no samples the columns by wave are empty, and reading them back must give an empty list
  // again.
  lostEarly.waves.clear();
  lostEarly.lost = true;
  // This seed is 2^64 - 1, the largest an unsigned 64-bit number holds; reading it as a signed
  // number or through a double would lose it.
  const std::vector<MatchResult> results = {sampleResult("sensible", 18446744073709551615u),
                                            lostEarly};
  std::ostringstream written;
  writeResults(written, results);
  std::istringstream in(written.str());
  std::string error;
  const std::optional<std::vector<MatchResult>> read = readResults(in, "results.csv", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, results);
  // Writing what was read must give the same bytes, which also covers differences in form that
  // comparing the values would not show.
  std::ostringstream again;
  writeResults(again, *read);
  EXPECT_EQ(again.str(), written.str());
}

TEST(ResultsFileTest, AFileThatIsNotResultsSaysWhereItIsWrong) {
  std::ostringstream written;
  writeResults(written, {sampleResult("merger", 1)});
  const std::string good = written.str();
  // The header keeps its line break and the row keeps its own, so the cases below can be put
  // together by simply joining the pieces.
  const std::string header = good.substr(0, good.find('\n') + 1);
  const std::string row = good.substr(header.size());
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"seed,score\n", "in.csv: line 1 is not the header of a results file"},
      {header + "merger,1,30\n", "in.csv: line 2 has 3 fields, not 24"},
      {header + row + "merger,x" + row.substr(row.find(',', 7)),
       "in.csv: line 3: seed does not read"},
      {header + std::string(row).replace(row.find(";680"), 4, ""),
       "in.csv: line 2: gold_by_wave does not read"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(readResults(in, "in.csv", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(MatchStatisticsTest, SpreadTakesTheValuesAtTheNearestRanks) {
  struct Case {
    std::vector<double> values;
    double p10;
    double median;
    double p90;
  };
  // The rank is the share times the number of values, rounded up. Of ten values these are ranks 1,
  // 5 and 9; of eleven, 1.1, 5.5 and 9.9 become 2, 6 and 10; of two, they are 1, 1 and 2. No value
  // is ever made up between two others. The first case is given in falling order, so the values
  // have to be sorted first.
  const Case cases[] = {
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, 5, 9},
      {{4}, 4, 4, 4},
      {{3, 1}, 1, 1, 3},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 6, 10},
  };
  for (const Case& c : cases) {
    const Spread s = spreadOf(c.values);
    EXPECT_EQ(s.p10, c.p10);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.p90, c.p90);
  }
}

TEST(MatchStatisticsTest, WavesCountTheMatchesStillStandingAndTheHitPointsTheyLost) {
  // The survivor has 30 hit points at the start, 26 after the first wave and 20 at the end. The
  // other match keeps only its first sample and falls in wave 1 with -3.
  MatchResult survivor = sampleResult("simple", 1);
  survivor.waves[1].hitPoints = 26;
  survivor.hitPoints = 20;
  MatchResult fallen = sampleResult("simple", 2);
  fallen.waves.resize(1);
  fallen.lost = true;
  fallen.cleared = false;
  fallen.wave = 1;
  fallen.hitPoints = -3;
  const std::vector<StrategySummary> s = summarise({survivor, fallen, sampleResult("idle", 1)});
  // In the order the strategies are listed, whatever the order of the matches.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].strategy, "idle");
  const StrategySummary& simple = s[1];
  EXPECT_EQ(simple.strategy, "simple");
  EXPECT_EQ(simple.matches, 2u);
  EXPECT_EQ(simple.clearedShare, 0.5);
  ASSERT_EQ(simple.waves.size(), 2u);
  EXPECT_EQ(simple.waves[0].aliveShare, 1.0);
  // Of two matches only the survivor reached the second sample, so half are still standing.
  EXPECT_EQ(simple.waves[1].aliveShare, 0.5);
  // 30 -> 26 for one, 30 -> nothing left for the other.
  EXPECT_EQ(simple.waves[0].hitPointsLost, (4.0 + 30.0) / 2);
  // Only the survivor counts here, going from 26 to 20. Averaged over both matches the loss would
  // be 3.
  EXPECT_EQ(simple.waves[1].hitPointsLost, 6.0);
  // The mean is likewise taken over the matches that have this sample: 3 towers, not 1.5.
  EXPECT_EQ(simple.waves[1].meanTowersByTier[0], 3.0);
}

TEST(SvgChartTest, EverySeriesHasItsLineItsBandAndALegend) {
  Chart chart;
  chart.title = "Gold & more";
  // After the name and colour come the x values, the line's y values, and the lower and upper
  // edges of the band. The idle series leaves both edges empty and so has no band to draw.
  chart.series = {{"sensible", "#111111", {1, 2, 3}, {10, 20, 30}, {5, 15, 25}, {12, 22, 32}},
                  {"idle", "#222222", {1, 2}, {0, 0}, {}, {}}};
  const std::string svg = renderSvg(chart);
  EXPECT_TRUE(svg.starts_with("<?xml"));
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find("Gold &amp; more"), std::string::npos);
  const std::size_t sensible = svg.find("<g class=\"series\" data-name=\"sensible\">");
  const std::size_t idle = svg.find("<g class=\"series\" data-name=\"idle\">");
  ASSERT_NE(sensible, std::string::npos);
  ASSERT_NE(idle, std::string::npos);
  // Series are drawn in the order given, so the text between the two group openings belongs to the
  // first series alone. Both positions were asserted above, as npos would make this cut
  // meaningless.
  const std::string sensibleGroup = svg.substr(sensible, idle - sensible);
  // The cut below starts at character 16, just past the opening quote of the class, and ends where
  // the fill begins. Each point is written as x,y, so six commas stand for six points.
  const std::string band = sensibleGroup.substr(sensibleGroup.find("<polygon class=\"band\""));
  // Three points along the top of the band and three back along its bottom.
  const std::string points = band.substr(16, band.find("\" fill") - 16);
  EXPECT_EQ(std::count(points.begin(), points.end(), ','), 6) << points;
  EXPECT_EQ(svg.substr(idle).find("class=\"band\""), std::string::npos);
  EXPECT_NE(svg.find(">idle</text>"), std::string::npos);
}

// --- Playing many matches -----------------------------------------------------------------

// The times a match of each strategy took with --jobs 1 (seconds, 30 waves and 300 s of the
// extra wave): an idle player loses at once, the builders play on.
const std::map<std::string_view, double> kMatchSeconds = {
    {"idle", 0.02}, {"simple", 0.24}, {"sensible", 0.34}, {"merger", 0.22}};

// On a clock of its own that each match moves on by its strategy's time, the time left the
// progress bar gives is within a tenth of the truth after the first few matches, though the
// longest strategy's come first: reckoned from the rate of all matches done so far, it said half
// again as much as the truth at first and a fraction of it at the end.
TEST(MatchPoolTest, TheTimeLeftIsSoundWhenStrategiesTakeDifferentTimes) {
  // Four strategies with 200 seeds each make the 800 matches that the progress lines count up to.
  std::vector<MatchTask> tasks;
  for (const std::string_view strategy : {"idle", "simple", "sensible", "merger"}) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      tasks.push_back({strategy, seed});
    }
  }
  double now = 0;
  std::vector<double> finished;
  // Playing a match only moves the clock on and notes the time, so the test itself takes no such
  // time. One thread plays them all, which is why both variables can be changed here without a
  // lock. The times are noted in the order of play, not in the order of the tasks.
  const MatchPoolParts parts{[&](const MatchTask& task) {
                               now += kMatchSeconds.at(task.strategy);
                               finished.push_back(now);
                               MatchResult r;
                               r.strategy = std::string(task.strategy);
                               r.seed = task.seed;
                               return r;
                             },
                             [&now] { return now; }};
  std::ostringstream progress;
  const std::vector<MatchResult> results = playMatches(tasks, 1, parts, progress);
  ASSERT_EQ(results.size(), tasks.size());
  // The pool plays the longest strategies first but still returns each result at its task's
  // position.
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_EQ(results[i].strategy, tasks[i].strategy) << i;
    EXPECT_EQ(results[i].seed, tasks[i].seed) << i;
  }
  const double total = finished.back();
  // The groups are the matches done, and the minutes and seconds left. The closing line says "done
  // in" instead of a time left, so it does not match.
  const std::regex line(R"(\] (\d+)/800 matches, [0-9.]+ a second, (\d+):(\d\d) left)");
  std::size_t checked = 0;
  const std::string text = progress.str();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it) {
    const std::size_t done = std::stoul((*it)[1]);
    const double said = std::stoi((*it)[2]) * 60 + std::stoi((*it)[3]);
    // The clock after the last of the done matches is taken from the total. Once the 200 sensible
    // matches have been played, 200 x 0.34 = 68 s of 164 are gone and 96 are left, so the bar may
    // be off by up to 96 / 10 + 1 = 10.6 s.
    const double truth = total - finished[done - 1];
    // The first seven are let off, since there is little yet to reckon from. The extra second in
    // the tolerance allows for times shown in whole seconds, which matters most near the end.
    if (done >= 8) {
      EXPECT_NEAR(said, truth, truth / 10 + 1) << done << " of 800";
      ++checked;
    }
  }
  // Without this, a change in the wording of the progress line would leave nothing to check and
  // the test would still pass.
  EXPECT_GT(checked, 100u) << text;
  // All matches take 200 x (0.02 + 0.24 + 0.34 + 0.22) = 164 s, which is 2:44, and 800 / 164
  // rounds to 4.9 a second.
  EXPECT_NE(text.find("800/800 matches, 4.9 a second, done in 2:44\n"), std::string::npos)
      << text.substr(text.size() - 120);
}

// --- The command line -----------------------------------------------------------------------

TEST(SimulateCommandTest, AWrongCommandLineIsNamedAndNothingIsPlayed) {
  const GameScenes scenes;
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each case is wrong in one way, and its message repeats the value as it was given. "idle," is
  // split at the comma, so the empty name after it is the unknown one. "4/3" asks for a slice past
  // the last, and "1" does not say how many there are.
  const Case cases[] = {
      {{"--matches", "0"}, "--matches takes a number of matches from 1 to 100000000, got \"0\""},
      {{"--strategy", "lucky"}, "unknown strategy \"lucky\" (idle, simple, sensible or merger)"},
      {{"--strategy", "idle,"}, "unknown strategy \"\" (idle, simple, sensible or merger)"},
      {{"--shard", "4/3"}, "--shard takes I/N with 1 <= I <= N, or slurm, got \"4/3\""},
      {{"--shard", "1"}, "--shard takes I/N with 1 <= I <= N, or slurm, got \"1\""},
      {{"--waves", "31"}, "--waves takes a wave from 1 to 30, got \"31\""},
      {{"--jobs", "many"}, "--jobs takes a number of threads from 1 to 4096, got \"many\""},
      {{"--seed", "-1"}, "--seed takes an unsigned 64-bit decimal number, got \"-1\""},
      {{"--out"}, "--out needs a value"},
      {{"--fast"}, "unknown option \"--fast\" (mergewave simulate --help lists them)"},
      {{"--merge"}, "--merge needs at least one DIR"},
      {{"--merge", "/nonexistent/shard"},
       "cannot read /nonexistent/shard/results.csv: no such file"},
      // The system's own files take no folder: without a word, every replay would be lost.
      {{"--matches", "1", "--replays", "/proc/x"},
       "--replays /proc/x: cannot make the folder (No such file or directory)"},
      {{"--matches", "1", "--replays", "/proc/self/status"},
       "--replays /proc/self/status: cannot make the folder (Not a directory)"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runSimulateCommand(c.args, out, err, scenes), 2) << c.error;
    EXPECT_EQ(err.str(), "mergewave simulate: " + c.error + "\n");
    // Errors go to the error stream alone, so output piped elsewhere stays empty when a command
    // line is refused.
    EXPECT_EQ(out.str(), "");
  }
}

// A scratch folder of the test's own, gone afterwards.
class SimulateFolderTest : public ::testing::Test {
protected:
  const GameScenes scenes;
  const ScratchFolder scratch{"simulate"};
  const std::filesystem::path root = scratch.path();
};

// Given twice, an option counts as given last; --strategy collects.
TEST_F(SimulateFolderTest, ARepeatedOptionCountsAsGivenLastAndStrategiesAddUp) {
  const std::string folder = (root / "out").string();
  std::ostringstream out;
  std::ostringstream err;
  // One match of each strategy is left once the last values count. Idle is named twice, on its own
  // and in a list, and is still played only once, which makes two results and not three.
  ASSERT_EQ(runSimulateCommand({"--matches", "9",          "--matches",   "1",       "--strategy",
                                "idle",      "--strategy", "simple,idle", "--waves", "20",
                                "--waves",   "1",          "--extra",     "0",       "--jobs",
                                "2",         "--out",      "elsewhere",   "--out",   folder},
                               out, err, scenes),
            0)
      << err.str();
  std::ifstream file(std::filesystem::path(folder) / "results.csv");
  std::string message;
  const std::optional<std::vector<MatchResult>> read = readResults(file, "results", message);
  ASSERT_TRUE(read) << message;
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].strategy, "idle");
  EXPECT_EQ((*read)[1].strategy, "simple");
  EXPECT_EQ((*read)[0].settings.lastWave, 1);
  // The first --out is a relative path, so it would have appeared in the folder the tests run in.
  EXPECT_FALSE(std::filesystem::exists("elsewhere"));
}

// Hours of matches must not end in a message that their results have nowhere to go.
TEST_F(SimulateFolderTest, AnUnusableOutOrReplaysFolderIsRefusedBeforeAnyMatchIsPlayed) {
  const std::filesystem::path file = root / "a-file";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the command meets it.
  std::ofstream(file) << "not a folder\n";
  const std::string inside = (file / "results").string();
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A plain file stands where a folder is needed, first as the folder itself and then as its
  // parent. In the last case --out can be used, so only --replays can be the reason for the
  // refusal. Just the start of each message is given, because the system's own words follow.
  const Case cases[] = {
      {{"--out", file.string()}, "--out " + file.string() + ": "},
      {{"--out", inside}, "--out " + inside + ": cannot make the folder ("},
      {{"--out", (root / "fine").string(), "--replays", inside},
       "--replays " + inside + ": cannot make the folder ("},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--matches", "1", "--strategy", "idle", "--waves", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runSimulateCommand(args, out, err, scenes), 2) << c.error;
    EXPECT_EQ(err.str().rfind("mergewave simulate: " + c.error, 0), 0u) << err.str();
    // The progress report goes to this stream and speaks of matches, so the word's absence shows
    // that play never began.
    EXPECT_EQ(err.str().find("matches"), std::string::npos) << "a match was played: " << err.str();
    EXPECT_EQ(out.str(), "") << c.error;
  }
  // A results.csv that is a folder is named as one.
  std::filesystem::create_directories(root / "shard" / "results.csv");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runSimulateCommand({"--merge", (root / "shard").string()}, out, err, scenes), 2);
  EXPECT_EQ(err.str(), "mergewave simulate: cannot read " +
                           (root / "shard" / "results.csv").string() + ": it is a folder\n");
}

class MergeTest : public ::testing::Test {
protected:
  // Stands in for a finished run by writing made-up results to a results.csv. The stream closes on
  // return, so the file is complete when merge reads it.
  std::string folder(const std::string& name, const std::vector<MatchResult>& results) const {
    const std::filesystem::path dir = root / name;
    std::filesystem::create_directories(dir);
    std::ofstream file(dir / "results.csv");
    writeResults(file, results);
    return dir.string();
  }

  // Merges into a folder beside the inputs and returns the command's status. What went to the
  // error stream is handed back even on success, replacing the text of an earlier call.
  int merge(const std::vector<std::string>& folders, std::string& error) const {
    std::vector<std::string> args = {"--merge"};
    args.insert(args.end(), folders.begin(), folders.end());
    args.push_back("--out");
    args.push_back((root / "merged").string());
    std::ostringstream out;
    std::ostringstream err;
    const int status = runSimulateCommand(args, out, err, scenes);
    error = err.str();
    return status;
  }

  const GameScenes scenes;
  const ScratchFolder scratch{"simulate"};
  const std::filesystem::path root = scratch.path();
};

TEST_F(MergeTest, FoldersMergeInStrategyAndSeedOrder) {
  // Neither folder is in order by itself, and each strategy's seeds are spread over both, so
  // joining the files end to end could not give the order expected below.
  const std::string a = folder("a", {sampleResult("merger", 2), sampleResult("idle", 2)});
  const std::string b = folder("b", {sampleResult("merger", 1), sampleResult("idle", 1)});
  std::string error;
  ASSERT_EQ(merge({a, b}, error), 0) << error;
  std::ifstream merged(root / "merged" / "results.csv");
  std::string message;
  const std::optional<std::vector<MatchResult>> read = readResults(merged, "merged", message);
  ASSERT_TRUE(read) << message;
  std::vector<std::pair<std::string, std::uint64_t>> order;
  for (const MatchResult& r : *read) {
    order.emplace_back(r.strategy, r.seed);
  }
  EXPECT_EQ(order, (std::vector<std::pair<std::string, std::uint64_t>>{
                       {"idle", 1}, {"idle", 2}, {"merger", 1}, {"merger", 2}}));
}

TEST_F(MergeTest, OverlappingOrMismatchedFoldersAreRefused) {
  // Its seed is 5 where the first folder has 4, so the two share no match and only the last wave,
  // 10 against 30, can be the reason to refuse them.
  MatchResult shorter = sampleResult("idle", 5);
  shorter.settings.lastWave = 10;
  const std::string a = folder("a", {sampleResult("idle", 4)});
  // The same strategy and seed would be the same match counted twice in the statistics, so merging
  // stops instead of dropping one of them.
  const std::string overlap = folder("overlap", {sampleResult("idle", 4)});
  const std::string other = folder("other", {shorter});
  std::string error;
  EXPECT_EQ(merge({a, overlap}, error), 2);
  EXPECT_EQ(error, "mergewave simulate: the idle match with seed 4 is in more than one of the "
                   "folders\n");
  // The first folder sets the measure, and the message names the later one as the one that
  // differs.
  EXPECT_EQ(merge({a, other}, error), 2);
  EXPECT_EQ(error, "mergewave simulate: " + other +
                       "/results.csv was played with other --waves "
                       "or --extra than " +
                       a + "\n");
}

} // namespace
} // namespace mw
