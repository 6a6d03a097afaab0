/*
 * Plays recorded matches again and says whether each comes to what it recorded, or with --merge
 * prints what earlier shards kept. runVerifyCommand reads the options, cuts the file list down to
 * the shard's slice and lets verifyAll fill in one Checked per file on several threads. Once all
 * threads are done it prints the lines in list order, and the worst verdict becomes the exit
 * status. With --out the same lines and verdicts are also written to a folder, in the form that
 * mergeShards reads back.
 */
#include "app/verify_command.h"

#include "app/verification_records.h"
#include "drivers/headless/silent_audio_output.h"
#include "engine/number_format.h"
#include "game/game_replays.h"
#include "options/batch_shard.h"
#include "options/command_options.h"
#include "replay/replay_file.h"
#include "replay/replay_link.h"
#include "replay/replay_verification.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <thread>

namespace mw {
namespace {

constexpr int kUnreadable = 2;
// verification_records.cpp reads headings with the same bound. Raised here alone, it would let a
// shard write a heading that --merge then refuses.
constexpr std::int32_t kMostShards = 1000000;
// Ten times what the longest real match takes to verify, and more.
constexpr double kDefaultTimeLimit = 120;
// A day: past that a limit is no limit worth the name.
constexpr double kLongestTimeLimit = 86400;
constexpr std::string_view kUsage =
    "usage: mergewave verify [--jobs N] [--time-limit SECONDS] [--shard I/N|slurm] [--out DIR]\n"
    "                        FILE...\n"
    "       mergewave verify --merge DIR...\n"
    "\n"
    "Plays each replay (a file, a link, or a text file holding one) again headless and prints\n"
    "the recorded and the replayed score, wave and gems. A line ends in \"agrees\" for a\n"
    "player's match that came to what it recorded; in \"changed levers\" for one played with\n"
    "balance levers that are no level of this game; in \"altered by a script\" when a script's\n"
    "line in it assigned a field (set), wrote the store (store set), reseeded the match (seed)\n"
    "or called an operation that no button of the match calls so; in \"too long\" when it was\n"
    "still playing after --time-limit and was stopped, as a crafted replay may play for hours\n"
    "within every bound.\n"
    "  --jobs N            threads (default: one per core)\n"
    "  --time-limit SECONDS  how long one replay may play (default 120, fractions allowed)\n"
    "  --shard I/N         verify only the I-th of N slices of the files, sorted by their\n"
    "                      paths; slurm: this task's slice of a Slurm job array\n"
    "  --out DIR           also keep the lines and their verdicts in DIR for --merge\n"
    "  --merge DIR...      print the lines the shards kept, in the files' order, and exit as\n"
    "                      the worst of them\n"
    "Exit status: 0 all agree, 3 one was played with changed levers or altered by a script,\n"
    "1 one disagrees, 2 one cannot be read or was too long (the worst counts, in that order).";

// One file and its verdict, which stays empty until a worker thread fills it in.
struct Checked {
  std::string name;
  Verification verification;
};

Verification unreadable(std::string why) {
  Verification v;
  v.problem = std::move(why);
  return v;
}

// A name is taken as a file first and as a link only when no such file exists. A file that is
// there but cannot be read is reported with its own error and not tried as a link.
Verification verifyOne(const std::string& name, const ReplayGame& game,
                       const PlayingTimeLimit& limit) {
  // Made for each call, so that replays on different threads do not share an audio output.
  SilentAudioOutput silence;
  ReplayFile file = readReplayFile(name);
  if (file.bytes) {
    return verifyReplay(replayBytesOf(*file.bytes), game, silence, limit);
  }
  if (file.missing) {
    if (std::optional<std::vector<std::uint8_t>> linked = replayFromLink(name)) {
      return verifyReplay(*linked, game, silence, limit);
    }
    return unreadable("no such file");
  }
  return unreadable("cannot read it: " + file.error);
}

// Seconds above 0 and up to a day, "0.5" as well as "120"; the point is a point in every locale.
std::optional<double> readSeconds(const std::string& text) {
  double seconds = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  // Text after the number, as in "5s", leaves `stop` short of the end. from_chars also reads "inf"
  // and "nan", and a nan would pass both comparisons below, as each is false for it; isfinite
  // turns it away.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) ||
      seconds <= 0 || seconds > kLongestTimeLimit) {
    return std::nullopt;
  }
  return seconds;
}

// The two tests before the switch override the plain outcome: a replay that a script altered and
// that also disagrees gives 3, not 1.
int statusOf(const Verification& v) {
  // Stopped at its time limit, it proved nothing either way: as one that cannot be read.
  if (v.outcome == Verification::Outcome::TooLong) {
    return kVerifyUnreadable;
  }
  // A match a script altered proves no score, as one with changed levers proves none.
  if (v.alteredByScript && v.outcome != Verification::Outcome::Unreadable) {
    return kVerifyChangedLevers;
  }
  switch (v.outcome) {
  case Verification::Outcome::Agrees:
    return kVerifyAgrees;
  case Verification::Outcome::Disagrees:
    return kVerifyDisagrees;
  case Verification::Outcome::ChangedLevers:
    return kVerifyChangedLevers;
  default:
    return kVerifyUnreadable;
  }
}

// Fills `checked` in place and returns when every entry is done. The vector must not grow or
// shrink meanwhile, since the workers index into it.
void verifyAll(std::vector<Checked>& checked, const std::size_t jobs, const ReplayGame& game,
               const PlayingTimeLimit& limit) {
  // Each replay plays on a world of its own, so they spread over the threads freely.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  // With 8 jobs and 3 files only 3 threads start; with no files none does.
  const std::size_t threads = std::min(jobs, checked.size());
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // The atomic counter gives each index to one worker only, so no two write the same entry. A
      // worker that is done early takes the next index, so one long replay does not hold up the
      // others. Each worker leaves at its first index past the end.
      for (std::size_t i = next++; i < checked.size(); i = next++) {
        checked[i].verification = verifyOne(checked[i].name, game, limit);
      }
    });
  }
  // The workers use this function's locals by reference, so they must end before it returns;
  // destroying a thread that was not joined would also terminate the program.
  for (std::thread& worker : workers) {
    worker.join();
  }
}

int mergeShards(const std::vector<std::string>& folders, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<std::vector<VerificationRecord>> records =
      readVerificationFolders(folders, problem);
  // The records are read in full before the first line is printed, so a bad folder leaves `out`
  // empty.
  if (!records) {
    err << "mergewave verify: " << problem << '\n';
    return kUnreadable;
  }
  int status = kVerifyAgrees;
  for (const VerificationRecord& record : *records) {
    out << record.name << ": " << record.line << '\n';
    status = worseVerifyStatus(status, record.status);
  }
  out.flush();
  return status;
}

} // namespace

int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SceneCatalog& scenes) {
  // hardware_concurrency may return 0 when the number of cores is not known, hence the floor of 1.
  std::int32_t jobs = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> files;
  std::optional<Shard> shard;
  std::optional<std::string> keepIn;
  std::vector<std::string> merge;
  CommandOptions options("mergewave verify --help lists them");
  options
      .number("--jobs", jobs, 1, std::numeric_limits<std::int32_t>::max(), "a whole number above 0")
      .whenMissing("--jobs takes a whole number above 0");
  options.value("--shard", [&options, &shard](const std::string& value) {
    Shard given;
    if (value == "slurm") {
      std::string problem = slurmShard(kMostShards, processEnvironment, given);
      // The shard is set even when there is a problem, but the problem becomes the reading's error
      // and ends the command before the shard is used.
      shard = given;
      return problem;
    }
    shard = shardOf(value, kMostShards);
    return shard ? std::string()
                 : options.refusal("--shard", "I/N with 1 <= I <= N, or slurm", value);
  });
  options.fileName("--out", keepIn);
  double timeLimit = kDefaultTimeLimit;
  options
      .value("--time-limit",
             [&](const std::string& value) {
               const std::optional<double> seconds = readSeconds(value);
               if (!seconds) {
                 return options.refusal("--time-limit", "seconds above 0, up to 86400", value);
               }
               timeLimit = *seconds;
               return std::string();
             })
      .whenMissing("--time-limit takes seconds above 0");
  options
      .words("--merge",
             [&merge](const std::string& folder) {
               merge.push_back(folder);
               return std::string();
             })
      .whenMissing("--merge needs at least one DIR");
  options.plainWords(files);
  // The callbacks above run inside this call, so the variables they fill hold the user's choices
  // only from here on.
  const CommandOptions::Reading reading = options.read(args);
  if (reading.help) {
    out << kUsage << '\n';
    return 0;
  }
  if (reading.error.empty() && !merge.empty() && (!files.empty() || shard || keepIn)) {
    err << "mergewave verify: --merge takes only the folders of the shards\n" << kUsage << '\n';
    return kUnreadable;
  }
  if (!reading.error.empty()) {
    err << "mergewave verify: " << reading.error << '\n' << kUsage << '\n';
    return kUnreadable;
  }
  if (!merge.empty()) {
    return mergeShards(merge, out, err);
  }
  // Tested before the list is cut, so that a shard whose slice turns out empty does not count as
  // an error.
  if (files.empty()) {
    err << "mergewave verify: no replay given\n" << kUsage << '\n';
    return kUnreadable;
  }
  if (shard) {
    // Every task of an array sorts the same list the same way, by the paths' bytes.
    std::sort(files.begin(), files.end());
    // Gives the index where slice i ends and the next begins, so slices neither overlap nor leave
    // gaps. With 10 files and 4 shards the edges are 0, 2, 5, 7 and 10, for slices of 2, 3, 2 and
    // 3. The product is taken in 64 bits because 10000 files times shard 1000000 is past what 32
    // bits hold.
    const auto edge = [&](const std::int32_t i) {
      return static_cast<std::ptrdiff_t>(static_cast<std::int64_t>(files.size()) * i /
                                         shard->count);
    };
    // With more shards than files some slices are empty: 2 files in 4 shards give the edges 0, 0,
    // 1, 1 and 2. Such a shard prints nothing and exits with 0, yet still writes its heading with
    // --out, which the merge needs to find the set complete.
    files = std::vector<std::string>(files.begin() + edge(shard->index - 1),
                                     files.begin() + edge(shard->index));
  }
  std::vector<Checked> checked;
  for (const std::string& file : files) {
    checked.push_back({file, {}});
  }
  // Built once and shared by all the threads, which get it as const.
  const ReplayGame game = gameReplays(scenes);
  const PlayingTimeLimit limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(timeLimit));
  verifyAll(checked, static_cast<std::size_t>(jobs), game, limit);
  int status = kVerifyAgrees;
  std::vector<VerificationRecord> records;
  // Goes by the list and not by which thread finished first, so the output order does not depend
  // on --jobs.
  for (const Checked& c : checked) {
    const std::string line = describeVerification(c.verification);
    out << c.name << ": " << line << '\n';
    status = worseVerifyStatus(status, statusOf(c.verification));
    records.push_back({c.name, line, statusOf(c.verification)});
  }
  out.flush();
  if (keepIn) {
    const Shard kept = shard.value_or(Shard{});
    // A shard that kept nothing would be missing from the merge, so this gives 2 even when every
    // replay agreed. The lines themselves are already printed by then.
    if (std::string problem = writeVerificationFolder(*keepIn, kept, records); !problem.empty()) {
      err << "mergewave verify: " << problem << '\n';
      return kUnreadable;
    }
  }
  return status;
}

} // namespace mw
