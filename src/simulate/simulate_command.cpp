#include "simulate/simulate_command.h"

#include "engine/number_format.h"
#include "simulate/match_pool.h"
#include "simulate/match_statistics.h"
#include "simulate/progress_bar.h"
#include "simulate/results_file.h"
#include "simulate/simulation_plots.h"
#include "simulate/simulation_report.h"
#include "simulate/strategy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace mw {
namespace {

constexpr int kUsageError = 2;
constexpr std::int32_t kMostMatches = 100000000;
constexpr std::int32_t kMostExtraSeconds = 86400;
constexpr std::int32_t kMostJobs = 4096;
constexpr std::int32_t kLastRegularWave = 30;

constexpr std::string_view kUsage =
    "usage: mergewave simulate [--matches N] [--strategy NAME ...] [--seed K] [--jobs J]\n"
    "                          [--waves W] [--extra SECONDS] [--shard I/N] [--out DIR]\n"
    "                          [--replays DIR]\n"
    "       mergewave simulate --merge DIR... [--out DIR]\n"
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
    "  --shard I/N         play only the I-th of N slices of the seeds\n"
    "  --out DIR           where the results go (default: simulation)\n"
    "  --replays DIR       keep a replay of every match in DIR, as STRATEGY-SEED.mwreplay\n"
    "  --merge DIR...      report on the results in these folders together instead\n";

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
};

struct Failure {
  std::string why;
};

bool readCount(const std::string& text, const std::int32_t low, const std::int32_t high,
               std::int32_t& out) {
  std::int32_t value = 0;
  if (!parseInt32(text, value) || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

bool readSeed(const std::string& text, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool readShard(const std::string& text, Options& o) {
  const std::size_t slash = text.find('/');
  return slash != std::string::npos &&
         readCount(text.substr(slash + 1), 1, kMostMatches, o.shards) &&
         readCount(text.substr(0, slash), 1, o.shards, o.shard);
}

std::optional<Failure> addStrategies(const std::string& list, Options& o) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    const auto known = strategyNames();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      return Failure{"unknown strategy \"" + name + "\" (idle, simple, sensible or merger)"};
    }
    if (std::find(o.strategies.begin(), o.strategies.end(), name) == o.strategies.end()) {
      o.strategies.push_back(name);
    }
    start = comma + 1;
  }
  return std::nullopt;
}

std::optional<Failure> parse(const std::vector<std::string>& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--merge") {
      while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        o.merge.push_back(args[++i]);
      }
      if (o.merge.empty()) {
        return Failure{"--merge needs at least one DIR"};
      }
      continue;
    }
    constexpr std::array<std::string_view, 9> kWithValue = {"--matches", "--strategy", "--seed",
                                                            "--jobs",    "--waves",    "--extra",
                                                            "--shard",   "--out",      "--replays"};
    if (std::find(kWithValue.begin(), kWithValue.end(), arg) == kWithValue.end()) {
      return Failure{"unknown option \"" + arg + "\" (mergewave simulate --help lists them)"};
    }
    if (i + 1 == args.size()) {
      return Failure{arg + " needs a value"};
    }
    const std::string& value = args[++i];
    const auto wrong = [&](const std::string& expected) {
      return Failure{arg + " takes " + expected + ", got \"" + value + "\""};
    };
    if (arg == "--matches" && !readCount(value, 1, kMostMatches, o.matches)) {
      return wrong("a number of matches from 1 to " + std::to_string(kMostMatches));
    }
    if (arg == "--strategy") {
      if (std::optional<Failure> f = addStrategies(value, o)) {
        return f;
      }
    }
    if (arg == "--seed" && !readSeed(value, o.seed)) {
      return wrong("an unsigned 64-bit decimal number");
    }
    if (arg == "--jobs" && !readCount(value, 1, kMostJobs, o.jobs)) {
      return wrong("a number of threads from 1 to " + std::to_string(kMostJobs));
    }
    if (arg == "--waves" && !readCount(value, 1, kLastRegularWave, o.settings.lastWave)) {
      return wrong("a wave from 1 to 30");
    }
    if (arg == "--extra" && !readCount(value, 0, kMostExtraSeconds, o.settings.extraSeconds)) {
      return wrong("seconds from 0 to " + std::to_string(kMostExtraSeconds));
    }
    if (arg == "--shard" && !readShard(value, o)) {
      return wrong("I/N with 1 <= I <= N");
    }
    if (arg == "--out") {
      o.out = value;
    }
    if (arg == "--replays") {
      o.replays = value;
    }
  }
  if (o.strategies.empty()) {
    for (const std::string_view name : strategyNames()) {
      o.strategies.emplace_back(name);
    }
  }
  if (o.jobs == 0) {
    o.jobs = static_cast<std::int32_t>(
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostJobs));
  }
  return std::nullopt;
}

using Task = MatchTask;

// This shard's slice of the match numbers, for every strategy.
std::vector<Task> tasksOf(const Options& o) {
  const auto sliceEdge = [&](const std::int32_t shard) {
    return static_cast<std::int64_t>(o.matches) * shard / o.shards;
  };
  std::vector<Task> tasks;
  for (const std::string& strategy : o.strategies) {
    for (std::int64_t i = sliceEdge(o.shard - 1); i < sliceEdge(o.shard); ++i) {
      tasks.push_back({strategy, o.seed + static_cast<std::uint64_t>(i)});
    }
  }
  return tasks;
}

// Every match on its own world; which thread plays it changes nothing in its result.
std::vector<MatchResult> playAll(const std::vector<Task>& tasks, const Options& o,
                                 const SceneCatalog& scenes, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  ProgressBar bar(err, tasks.size());
  std::vector<MatchResult> results =
      playMatches(tasks, o.jobs, o.settings, scenes, err, o.replays ? &*o.replays : nullptr,
                  [&](const std::size_t done) { bar.show(done, elapsed()); });
  bar.finish(tasks.size(), elapsed());
  return results;
}

std::size_t strategyOrder(const std::string& name) {
  const auto known = strategyNames();
  return static_cast<std::size_t>(std::find(known.begin(), known.end(), name) - known.begin());
}

std::optional<Failure> readFolders(const std::vector<std::string>& folders,
                                   std::vector<MatchResult>& results) {
  for (const std::string& folder : folders) {
    const std::string path = (std::filesystem::path(folder) / "results.csv").string();
    std::ifstream in(path);
    if (!in) {
      return Failure{"cannot read " + path};
    }
    std::string error;
    std::optional<std::vector<MatchResult>> read = readResults(in, path, error);
    if (!read) {
      return Failure{error};
    }
    for (MatchResult& r : *read) {
      if (strategyOrder(r.strategy) == strategyNames().size()) {
        return Failure{path + " holds matches of an unknown strategy \"" + r.strategy + "\""};
      }
      if (!results.empty() && !(r.settings == results.front().settings)) {
        return Failure{path + " was played with other --waves or --extra than " + folders.front()};
      }
      results.push_back(std::move(r));
    }
  }
  std::sort(results.begin(), results.end(), [](const MatchResult& a, const MatchResult& b) {
    const std::size_t x = strategyOrder(a.strategy);
    const std::size_t y = strategyOrder(b.strategy);
    return x != y ? x < y : a.seed < b.seed;
  });
  for (std::size_t i = 1; i < results.size(); ++i) {
    if (results[i].strategy == results[i - 1].strategy && results[i].seed == results[i - 1].seed) {
      return Failure{"the " + results[i].strategy + " match with seed " +
                     std::to_string(results[i].seed) + " is in more than one of the folders"};
    }
  }
  return std::nullopt;
}

std::optional<Failure> writeFile(const std::filesystem::path& path, const std::string& text) {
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
                                   const std::vector<StrategySummary>& summaries,
                                   std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    return Failure{"cannot make the folder " + folder + ": " + ec.message()};
  }
  const std::filesystem::path dir(folder);
  std::ostringstream csv;
  writeResults(csv, results);
  std::ostringstream json;
  writeSummaryJson(json, results, summaries);
  std::vector<std::pair<std::string, std::string>> files = {{"results.csv", csv.str()},
                                                            {"summary.json", json.str()}};
  for (auto& plot : reportPlots(summaries)) {
    files.push_back(std::move(plot));
  }
  for (const auto& [name, text] : files) {
    if (std::optional<Failure> f = writeFile(dir / name, text)) {
      return f;
    }
  }
  err << "Wrote " << files.size() << " files to " << folder << "\n";
  return std::nullopt;
}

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
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << kUsage;
    return 0;
  }
  Options options;
  if (std::optional<Failure> f = parse(args, options)) {
    return fail(err, *f);
  }
  std::vector<MatchResult> results;
  if (!options.merge.empty()) {
    if (std::optional<Failure> f = readFolders(options.merge, results)) {
      return fail(err, *f);
    }
  } else {
    results = playAll(tasksOf(options), options, scenes, err);
  }
  const std::vector<StrategySummary> summaries = summarise(results);
  printTables(out, results, summaries);
  if (std::optional<Failure> f = writeReport(options.out, results, summaries, err)) {
    return fail(err, *f);
  }
  return 0;
}

} // namespace mw
