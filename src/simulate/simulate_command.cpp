/*
 * Runs the simulate command from its words to its report. The words are parsed into one Options,
 * and then the results come either from playing matches on a pool of threads or from results.csv
 * files of earlier runs. Both ways end in the same sorted list, which feeds the summaries, the
 * printed tables and the written files. Output folders are tried before any match is played. Steps
 * that can fail return an optional Failure, empty when all went well, and the command turns the
 * first one into a message and an exit status.
 */
#include "simulate/simulate_command.h"

#include "engine/number_format.h"
#include "files/named_file.h"
#include "options/batch_shard.h"
#include "options/command_options.h"
#include "simulate/lever_options.h"
#include "simulate/lever_sweep.h"
#include "simulate/match_pool.h"
#include "simulate/match_runner.h"
#include "simulate/match_statistics.h"
#include "simulate/results_file.h"
#include "simulate/simulation_plots.h"
#include "simulate/simulation_report.h"
#include "simulate/strategy.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace mw {
namespace {

constexpr int kUsageError = 2;
// Bounds the number of shards as well as the matches, which keeps the product in tasksOf well
// within 64 bits.
constexpr std::int32_t kMostMatches = 100000000;
constexpr std::int32_t kMostExtraSeconds = 86400;
constexpr std::int32_t kMostJobs = 4096;
constexpr std::int32_t kLastRegularWave = 30;

// The limits and defaults in this text are typed by hand, so a change to the constants above or to
// the defaults in Options has to be repeated here.
constexpr std::string_view kUsage =
    "usage: mergewave simulate [--matches N] [--strategy NAME ...] [--seed K] [--jobs J]\n"
    "                          [--waves W] [--extra SECONDS] [--shard I/N|slurm] [--out DIR]\n"
    "                          [--replays DIR] [--difficulty LEVEL] [--set NAME=VALUE ...]\n"
    "                          [--vary NAME=V1,V2,... ...]\n"
    "       mergewave simulate --merge DIR... [--out DIR]\n"
    "       mergewave simulate --levers\n"
    "\n"
    "Plays N matches of each strategy headless, match i with seed K + i, on J threads (the\n"
    "results do not depend on J), and writes DIR/results.csv, DIR/summary.json and plots.\n"
    "  --matches N         matches per strategy (default 200)\n"
    "  --strategy NAME     idle, simple, sensible or merger; repeat it or list names with\n"
    "                      commas (default: all four)\n"
    "  --seed K            the first match's seed (default 1)\n"
    "  --jobs J            threads (default: one per core)\n"
    "  --waves W           a match ends when wave W is cleared, 1 to 30 (default 30)\n"
    "  --extra SECONDS     after wave 30, play the extra wave this long, then leave for the\n"
    "                      menu, which banks the gems (default 300)\n"
    "  --shard I/N         play only the I-th of N slices of the seeds; slurm: this task's\n"
    "                      slice of a Slurm job array (sbatch --array=1-N)\n"
    "  --out DIR           where the results go (default: simulation)\n"
    "  --replays DIR       keep a replay of every match in DIR, as STRATEGY-SEED.mwreplay\n"
    "  --merge DIR...      report on the results in these folders together instead\n"
    "  --levers            list the balance levers: name, type, Normal value, range\n"
    "  --difficulty LEVEL  Normal, Hard or Expert: every lever of that level, as --set gives it\n"
    "  --set NAME=VALUE    play with a lever at another value than Normal's\n"
    "  --vary NAME=V1,...  play every combination of the varied levers' values, the same\n"
    "                      seeds for each; the report adds tables and plots against them\n"
    "An option given twice counts as given last; --strategy, --merge, --set and --vary add up\n"
    "(a lever given again takes its last values, --difficulty's too). DIR and the --replays\n"
    "folder are made, and must take files, before the first match is played.\n";

// Some defaults stand for "not given" until parse replaces them: zero jobs becomes the number of
// cores, and no strategies becomes all of them. `shard` counts from 1 to `shards`. `grid` is
// worked out from `levers` once all the words are read.
struct Options {
  std::int32_t matches = 200;
  std::vector<std::string> strategies;
  std::uint64_t seed = 1;
  std::int32_t jobs = 0;
  MatchSettings settings;
  std::int32_t shard = 1;
  std::int32_t shards = 1;
  std::string out = "simulation";
  std::optional<std::string> replays;
  std::vector<std::string> merge;
  bool listLevers = false;
  LeverChoices levers;
  // Every combination of the levers' values the run plays.
  std::vector<LeverValues> grid;
};

struct Failure {
  std::string why;
};

// Returns what is wrong, or an empty text when the list is good. Names are added to those of
// earlier --strategy options, and one already there is skipped so that its matches are not played
// twice.
std::string addStrategies(const std::string& list, Options& o) {
  std::size_t start = 0;
  // The test is <= so that an empty name is looked up and not passed over: in "idle," the start
  // reaches 5, the length of the list, and the name after the comma is empty. After a last name,
  // start is one past the length and the loop ends.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    const auto known = strategyNames();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      return "unknown strategy \"" + name + "\" (idle, simple, sensible or merger)";
    }
    if (std::find(o.strategies.begin(), o.strategies.end(), name) == o.strategies.end()) {
      o.strategies.push_back(name);
    }
    start = comma + 1;
  }
  return "";
}

// The first thing wrong with the words, if any; sets `help` when they ask for the usage.
std::optional<Failure> parse(const std::vector<std::string>& args, Options& o, bool& help) {
  // The options are only declared at first; their handlers fill `o` when `read` goes through the
  // words. Checks that concern several options together come after that, so the order of the words
  // does not matter to them.
  CommandOptions options("mergewave simulate --help lists them");
  options.number("--matches", o.matches, 1, kMostMatches,
                 "a number of matches from 1 to " + std::to_string(kMostMatches));
  options.value("--strategy", [&o](const std::string& list) { return addStrategies(list, o); });
  options.number("--seed", o.seed);
  options.number("--jobs", o.jobs, 1, kMostJobs,
                 "a number of threads from 1 to " + std::to_string(kMostJobs));
  options.number("--waves", o.settings.lastWave, 1, kLastRegularWave, "a wave from 1 to 30");
  options.number("--extra", o.settings.extraSeconds, 0, kMostExtraSeconds,
                 "seconds from 0 to " + std::to_string(kMostExtraSeconds));
  // Takes either a slice written out or the one that the environment of a Slurm task gives. As
  // with the other handlers, an empty text means the value was accepted.
  options.value("--shard", [&options, &o](const std::string& value) {
    Shard shard;
    if (value == "slurm") {
      std::string problem = slurmShard(kMostMatches, processEnvironment, shard);
      o.shard = shard.index;
      o.shards = shard.count;
      return problem;
    }
    if (const std::optional<Shard> given = shardOf(value, kMostMatches)) {
      o.shard = given->index;
      o.shards = given->count;
      return std::string();
    }
    return options.refusal("--shard", "I/N with 1 <= I <= N, or slurm", value);
  });
  options.text("--out", o.out);
  options.text("--replays", o.replays);
  options
      .words("--merge",
             [&o](const std::string& folder) {
               o.merge.push_back(folder);
               return std::string();
             })
      .whenMissing("--merge needs at least one DIR");
  options.flag("--levers", o.listLevers);
  options.value("--difficulty",
                [&o](const std::string& name) { return addDifficultyLevers(name, o.levers); });
  options.value("--set", [&o](const std::string& value) { return addSetLever(value, o.levers); });
  options.value("--vary",
                [&o](const std::string& value) { return addVariedLever(value, o.levers); });
  const CommandOptions::Reading reading = options.read(args);
  help = reading.help;
  if (!reading.error.empty()) {
    return Failure{reading.error};
  }
  if (std::string problem = leverChoicesProblem(o.levers); !problem.empty()) {
    return Failure{problem};
  }
  if (!o.merge.empty() && o.levers.any()) {
    return Failure{"--merge reports on matches played before; --set and --vary play new ones"};
  }
  // Must follow the checks on the levers, and tasksOf and playAll need it: the tasks carry an
  // index into this grid.
  o.grid = leverGrid(o.levers);
  if (o.strategies.empty()) {
    for (const std::string_view name : strategyNames()) {
      o.strategies.emplace_back(name);
    }
  }
  // The option itself takes nothing below 1, so zero can only mean it was not given.
  // hardware_concurrency may return 0 when the number of cores is not known, and the clamp then
  // gives one thread.
  if (o.jobs == 0) {
    o.jobs = static_cast<std::int32_t>(
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostJobs));
  }
  return std::nullopt;
}

// This shard's slice of the match numbers, for every strategy.
std::vector<MatchTask> tasksOf(const Options& o) {
  // Shard s runs from edge s - 1 up to but not including edge s, so neighbouring shards meet
  // without gap or overlap. Ten matches in 3 shards have the edges 0, 3, 6 and 10, hence slices of
  // 3, 3 and 4. With more shards than matches some slices are empty. The product is taken in 64
  // bits because it can exceed 32.
  const auto sliceEdge = [&](const std::int32_t shard) {
    return static_cast<std::int64_t>(o.matches) * shard / o.shards;
  };
  std::vector<MatchTask> tasks;
  for (const std::string& strategy : o.strategies) {
    for (std::size_t setting = 0; setting < o.grid.size(); ++setting) {
      // The seed depends on i alone, so every strategy and every combination of levers meets the
      // same seeds and can be compared match by match.
      for (std::int64_t i = sliceEdge(o.shard - 1); i < sliceEdge(o.shard); ++i) {
        tasks.push_back({strategy, o.seed + static_cast<std::uint64_t>(i), setting});
      }
    }
  }
  return tasks;
}

// Every match on its own world; which thread plays it changes nothing in its result.
std::vector<MatchResult> playAll(const std::vector<MatchTask>& tasks, const Options& o,
                                 const SceneCatalog& scenes, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  // The pool gets two functions: one plays a task, the other tells the seconds since the start.
  // The first holds references to this function's arguments, which stay valid because playMatches
  // returns the results only when it is done with them.
  const MatchPoolParts parts{
      [&](const MatchTask& task) {
        // A null folder stands for no --replays. The setting picks this task's lever values from
        // the grid.
        return playMatch(task.strategy, task.seed, o.settings, scenes, err,
                         o.replays ? &*o.replays : nullptr, o.grid[task.setting]);
      },
      [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }};
  return playMatches(tasks, static_cast<std::size_t>(o.jobs), parts, err);
}

// An unknown name gets the number of known strategies, one past the last place. readFolders relies
// on this to recognise it.
std::size_t strategyOrder(const std::string& name) {
  const auto known = strategyNames();
  return static_cast<std::size_t>(std::find(known.begin(), known.end(), name) - known.begin());
}

// Strategy by strategy, each combination of levers from the lowest values, seed by seed: the
// order of one run's results, whichever shards and folders they came from.
bool resultBefore(const MatchResult& a, const MatchResult& b) {
  const std::size_t x = strategyOrder(a.strategy);
  const std::size_t y = strategyOrder(b.strategy);
  if (x != y) {
    return x < y;
  }
  // When neither side comes before the other, the lever values rank as equal and the seed decides.
  if (leverValuesBefore(a.levers, b.levers) || leverValuesBefore(b.levers, a.levers)) {
    return leverValuesBefore(a.levers, b.levers);
  }
  return a.seed < b.seed;
}

// Gathers the rows of all folders into one list, provided they could have come from a single run:
// the same lever columns, the same settings, known strategies and no match twice. `leverColumns`
// is overwritten with those of the first folder.
std::optional<Failure> readFolders(const std::vector<std::string>& folders,
                                   std::vector<MatchResult>& results,
                                   std::vector<std::string>& leverColumns) {
  for (std::size_t f = 0; f < folders.size(); ++f) {
    const std::string& folder = folders[f];
    const std::string path = (std::filesystem::path(folder) / "results.csv").string();
    const NamedFile file = readNamedFile(path);
    if (!file.problem.empty()) {
      return Failure{"cannot read " + path + ": " + file.problem};
    }
    std::istringstream in(std::string(file.bytes.begin(), file.bytes.end()));
    std::string error;
    std::vector<std::string> columns;
    std::optional<std::vector<MatchResult>> read = readResults(in, path, error, &columns);
    if (!read) {
      return Failure{error};
    }
    // The lists are compared in order, so the same levers in another order are refused as well.
    if (f == 0) {
      leverColumns = columns;
    } else if (columns != leverColumns) {
      return Failure{path + " has other lever columns than " + folders.front() + "'s"};
    }
    for (MatchResult& r : *read) {
      if (strategyOrder(r.strategy) == strategyNames().size()) {
        return Failure{path + " holds matches of an unknown strategy \"" + r.strategy + "\""};
      }
      // Every row is held against the first one gathered, which also catches rows of a single file
      // that differ among themselves.
      if (!results.empty() && !(r.settings == results.front().settings)) {
        return Failure{path + " was played with other --waves or --extra than " + folders.front()};
      }
      results.push_back(std::move(r));
    }
  }
  // Sorting puts equal strategy, levers and seed side by side, so comparing neighbours is enough
  // to find a match that occurs twice. If one folder holds seeds 1 to 100 and another 50 to 150 of
  // the same strategy and levers, seed 50 is the one reported.
  std::sort(results.begin(), results.end(), resultBefore);
  for (std::size_t i = 1; i < results.size(); ++i) {
    if (results[i].strategy == results[i - 1].strategy && results[i].seed == results[i - 1].seed &&
        results[i].levers == results[i - 1].levers) {
      // Stays empty for matches without levers, and the message then reads on from the seed.
      std::string levers;
      for (const LeverValue& v : results[i].levers) {
        levers += (levers.empty() ? " at " : ", ") + describeLever(v);
      }
      return Failure{"the " + results[i].strategy + " match with seed " +
                     std::to_string(results[i].seed) + levers +
                     " is in more than one of the folders"};
    }
  }
  return std::nullopt;
}

// A replay folder that cannot take a file would leave every match without its replay and say
// nothing, so it is tried before the first match plays.
std::optional<Failure> writeFile(const std::filesystem::path& path, const std::string& text) {
  // The stream is closed before it is tested because buffered text may reach the disk only then,
  // and a full disk would show no sooner. Binary mode keeps the line ends as they are in `text`.
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) {
    return Failure{"cannot write " + path.string()};
  }
  return std::nullopt;
}

std::optional<Failure> writeReport(const std::string& folder,
                                   const std::vector<MatchResult>& results,
                                   const std::vector<std::string>& leverColumns,
                                   const std::vector<StrategySummary>& summaries,
                                   const SweepSummary& sweep, std::ostream& err) {
  // With an error code the call reports a failure here instead of throwing. A folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    return Failure{"cannot make the folder " + folder + ": " + ec.message()};
  }
  const std::filesystem::path dir(folder);
  // All the texts are made in memory before the first file is written, so only the writing itself
  // can leave a folder with part of the report.
  std::ostringstream csv;
  writeResults(csv, results, leverColumns);
  std::ostringstream json;
  writeSummaryJson(json, results, summaries, &sweep);
  std::vector<std::pair<std::string, std::string>> files = {{"results.csv", csv.str()},
                                                            {"summary.json", json.str()}};
  for (auto& plot : reportPlots(summaries)) {
    files.push_back(std::move(plot));
  }
  for (auto& plot : sweepPlots(sweep)) {
    files.push_back(std::move(plot));
  }
  for (const auto& [name, text] : files) {
    // The first file that fails ends the writing. Those before it stay, and results.csv is the
    // first of all.
    if (std::optional<Failure> f = writeFile(dir / name, text)) {
      return f;
    }
  }
  err << "Wrote " << files.size() << " files to " << folder << "\n";
  return std::nullopt;
}

// A folder that results go to must take files before the first match is played: a run of
// hours must not end in a message that they had nowhere to go.
std::optional<Failure> checkFolderTakesFiles(const std::string& option, const std::string& folder) {
  const std::string named = option + " " + folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    return Failure{named + ": cannot make the folder (" + ec.message() + ")"};
  }
  // Catches a path that exists but is something other than a folder, should the call above not
  // have reported it.
  if (!std::filesystem::is_directory(folder, ec)) {
    return Failure{named + ": it is not a folder"};
  }
  const std::filesystem::path probe = std::filesystem::path(folder) / ".mergewave-write-check";
  // The unnamed stream is gone at the end of this statement, which flushes and closes it, so the
  // size read next is the one on disk.
  std::ofstream(probe, std::ios::binary) << "check\n";
  // On failure file_size returns the largest value of its type, which is above zero, so the error
  // code has to be checked too.
  const bool written = std::filesystem::file_size(probe, ec) > 0 && !ec;
  // Clears or replaces `ec`, which is why the outcome is kept in `written` first. Removing a file
  // that was never made is no error.
  std::filesystem::remove(probe, ec);
  if (!written) {
    return Failure{named + ": files cannot be written there"};
  }
  return std::nullopt;
}

// Gives the same status for every failure, whether in the words, in a folder or in writing the
// report.
int fail(std::ostream& err, const Failure& failure) {
  err << "mergewave simulate: " << failure.why << "\n";
  return kUsageError;
}

} // namespace

std::string_view simulateUsage() {
  return kUsage;
}

int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const SceneCatalog& scenes) {
  Options options;
  bool help = false;
  // A mistake in the words is reported even when they also ask for help, as this test comes first.
  if (std::optional<Failure> f = parse(args, options, help)) {
    return fail(err, *f);
  }
  if (help) {
    out << kUsage;
    return 0;
  }
  if (options.listLevers) {
    listLevers(out);
    return 0;
  }
  std::vector<MatchResult> results;
  // The function needs its namespace here because the variable being declared already hides the
  // plain name. With --merge the columns read from the folders replace this value.
  std::vector<std::string> leverColumns = mw::leverColumns(options.levers);
  if (!options.merge.empty()) {
    if (std::optional<Failure> f = readFolders(options.merge, results, leverColumns)) {
      return fail(err, *f);
    }
  }
  // Folders to merge have been read by now, so a mistake in them is reported before any output
  // folder is made. --replays is left out with --merge, which plays nothing.
  std::vector<std::pair<std::string, std::string>> outputs = {{"--out", options.out}};
  if (options.replays && options.merge.empty()) {
    outputs.emplace_back("--replays", *options.replays);
  }
  for (const auto& [option, folder] : outputs) {
    if (std::optional<Failure> f = checkFolderTakesFiles(option, folder)) {
      return fail(err, *f);
    }
  }
  if (options.merge.empty()) {
    results = playAll(tasksOf(options), options, scenes, err);
    // Tasks follow the order in which strategies were named on the command line. Sorting gives the
    // order that readFolders uses too, so shards merged later list their matches as one whole run
    // would.
    std::stable_sort(results.begin(), results.end(), resultBefore);
  }
  const std::vector<StrategySummary> summaries = summarise(results);
  const SweepSummary sweep = summariseSweep(results, leverColumns);
  printTables(out, results, summaries);
  // Without lever columns there is no table to print, but the sweep still goes to writeReport.
  if (!leverColumns.empty()) {
    printSweepTable(out, sweep);
  }
  // Comes after the tables, so they are already on `out` if the files cannot be written.
  if (std::optional<Failure> f =
          writeReport(options.out, results, leverColumns, summaries, sweep, err)) {
    return fail(err, *f);
  }
  return 0;
}

} // namespace mw
