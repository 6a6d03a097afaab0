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
#include <limits>
#include <ostream>
#include <thread>

namespace mw {
namespace {

constexpr int kDisagrees = 1;
constexpr int kUnreadable = 2;
constexpr int kAltered = 3;
constexpr std::string_view kUsage = "usage: mergewave verify [--jobs N] FILE...";
constexpr std::string_view kHelp =
    "Plays each replay (a file, a link, or a text file holding one) again and prints the\n"
    "recorded and the replayed score, wave and gems. A line ends in \"agrees\" for a player's\n"
    "match that came to what it recorded; in \"altered by a script\" when a script's line in\n"
    "it assigned a field (set), wrote the store (store set), reseeded the match (seed) or\n"
    "called an operation that no button of the match calls so.\n"
    "Exit status: 0 all agree, 1 one disagrees, 3 one was altered by a script, 2 one cannot\n"
    "be read (the worst of them decides).";

struct Checked {
  std::string name;
  Verification verification;
};

Verification verifyOne(const std::string& name, const ReplayGame& game) {
  SilentAudioOutput silence;
  ReplayFile file = readReplayFile(name);
  if (file.bytes) {
    return verifyReplay(replayBytesOf(*file.bytes), game, silence);
  }
  if (file.missing) {
    if (std::optional<std::vector<std::uint8_t>> linked = replayFromLink(name)) {
      return verifyReplay(*linked, game, silence);
    }
    return Verification{Verification::Outcome::Unreadable, "no such file", {}, {}};
  }
  return Verification{Verification::Outcome::Unreadable, "cannot read it: " + file.error, {}, {}};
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
  // Each replay plays on a world of its own, so they spread over the threads freely.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), checked.size());
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < checked.size(); i = next++) {
        checked[i].verification = verifyOne(checked[i].name, game);
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  int status = 0;
  for (const Checked& c : checked) {
    out << c.name << ": " << describeVerification(c.verification) << '\n';
    if (c.verification.outcome == Verification::Outcome::Unreadable) {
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
