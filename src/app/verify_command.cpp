#include "app/verify_command.h"

#include "drivers/headless/silent_audio_output.h"
#include "engine/number_format.h"
#include "game/game_replays.h"
#include "options/command_options.h"
#include "replay/replay_file.h"
#include "replay/replay_link.h"
#include "replay/replay_verification.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <thread>

namespace mw {
namespace {

constexpr int kDisagrees = 1;
constexpr int kUnreadable = 2;
constexpr int kAltered = 3;
constexpr std::string_view kUsage =
    "usage: mergewave verify [--jobs N] [--time-limit SECONDS] FILE...";
// Ten times what the longest real match takes to verify, and more.
constexpr double kDefaultTimeLimit = 120;
// A day: past that a limit is no limit worth the name.
constexpr double kLongestTimeLimit = 86400;
constexpr std::string_view kHelp =
    "Plays each replay (a file, a link, or a text file holding one) again and prints the\n"
    "recorded and the replayed score, wave and gems. A line ends in \"agrees\" for a player's\n"
    "match that came to what it recorded; in \"altered by a script\" when a script's line in\n"
    "it assigned a field (set), wrote the store (store set), reseeded the match (seed) or\n"
    "called an operation that no button of the match calls so; in \"too long\" when it was\n"
    "still playing after --time-limit SECONDS (default 120, fractions allowed) and was\n"
    "stopped, as a crafted replay may play for hours within every bound.\n"
    "Exit status: 0 all agree, 1 one disagrees, 3 one was altered by a script, 2 one cannot\n"
    "be read or was too long (the worst of them decides).";

struct Checked {
  std::string name;
  Verification verification;
};

Verification verifyOne(const std::string& name, const ReplayGame& game,
                       const PlayingTimeLimit& limit) {
  SilentAudioOutput silence;
  ReplayFile file = readReplayFile(name);
  if (file.bytes) {
    return verifyReplay(replayBytesOf(*file.bytes), game, silence, limit);
  }
  if (file.missing) {
    if (std::optional<std::vector<std::uint8_t>> linked = replayFromLink(name)) {
      return verifyReplay(*linked, game, silence, limit);
    }
    return Verification{Verification::Outcome::Unreadable, "no such file", {}, {}};
  }
  return Verification{Verification::Outcome::Unreadable, "cannot read it: " + file.error, {}, {}};
}

// Seconds above 0 and up to a day, "0.5" as well as "120"; the point is a point in every locale.
std::optional<double> readSeconds(const std::string& text) {
  double seconds = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) ||
      seconds <= 0 || seconds > kLongestTimeLimit) {
    return std::nullopt;
  }
  return seconds;
}

bool notVerified(const Verification& v) {
  return v.outcome == Verification::Outcome::Unreadable ||
         v.outcome == Verification::Outcome::TooLong;
}

} // namespace

int runVerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SceneCatalog& scenes) {
  std::int32_t jobs = static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> files;
  CommandOptions options("mergewave verify --help lists them");
  options
      .number("--jobs", jobs, 1, std::numeric_limits<std::int32_t>::max(), "a whole number above 0")
      .whenMissing("--jobs takes a whole number above 0");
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
  options.plainWords(files);
  const CommandOptions::Reading reading = options.read(args);
  if (reading.help) {
    out << kUsage << '\n' << kHelp << '\n';
    return 0;
  }
  if (!reading.error.empty()) {
    err << "mergewave verify: " << reading.error << '\n' << kUsage << '\n';
    return kUnreadable;
  }
  std::vector<Checked> checked;
  for (const std::string& file : files) {
    checked.push_back({file, {}});
  }
  if (checked.empty()) {
    err << "mergewave verify: no replay given\n" << kUsage << '\n';
    return kUnreadable;
  }
  const ReplayGame game = gameReplays(scenes);
  const PlayingTimeLimit limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(timeLimit));
  // Each replay plays on a world of its own, so they spread over the threads freely.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), checked.size());
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < checked.size(); i = next++) {
        checked[i].verification = verifyOne(checked[i].name, game, limit);
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  int status = 0;
  for (const Checked& c : checked) {
    out << c.name << ": " << describeVerification(c.verification) << '\n';
    if (notVerified(c.verification)) {
      status = kUnreadable;
    } else if (c.verification.alteredByScript && status != kUnreadable) {
      status = kAltered;
    } else if (c.verification.outcome == Verification::Outcome::Disagrees && status == 0) {
      status = kDisagrees;
    }
  }
  out.flush();
  return status;
}

} // namespace mw
