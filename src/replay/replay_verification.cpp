/*
 * Plays a replay's bytes through and sets the figures reached beside the recorded ones, then puts
 * the outcome in words. Bytes that do not parse, a replay the game refuses and levers it cannot
 * set each end the check before anything plays. After that the match runs under the time limit,
 * and the figures, the daily seed and the levers settle the outcome in that order, a later step
 * overruling an earlier one.
 */
#include "replay/replay_verification.h"

#include "engine/random.h"
#include "replay/recorded_level.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"

namespace mw {
namespace {

// The clock is read once every so many frames: a frame of the busiest match takes well under
// a millisecond, so a replay overruns its limit by a fraction of a second at most.
constexpr std::uint64_t kFramesBetweenLooks = 64;

// False when the limit came first.
bool playWithin(ReplayPlayback& playback, const PlayingTimeLimit& limit) {
  if (!limit) {
    playback.runToEnd();
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + *limit;
  for (std::uint64_t frames = 0; playback.runFrame(); ++frames) {
    // The count is 63 once the 64th frame has run, so the clock is read after frames 64, 128 and
    // so on. A match that ends between two looks counts as within the limit, even if the deadline
    // has just passed.
    if (frames % kFramesBetweenLooks == kFramesBetweenLooks - 1 &&
        std::chrono::steady_clock::now() > deadline) {
      return false;
    }
  }
  return true;
}

} // namespace

std::string describeFigures(const MatchFigures& figures) {
  return "score " + std::to_string(figures.score) + ", wave " + std::to_string(figures.waves) +
         ", " + std::to_string(figures.gems) + (figures.gems == 1 ? " gem" : " gems");
}

Verification verifyReplay(const std::span<const std::uint8_t> bytes, const ReplayGame& game,
                          AudioOutput& audio, const PlayingTimeLimit limit) {
  // The outcome starts as Unreadable, so the early returns below need only set the problem.
  Verification v;
  ParsedReplay parsed = parseReplay(bytes);
  if (!parsed.replay) {
    v.problem = parsed.error;
    return v;
  }
  const auto shared = std::make_shared<const Replay>(std::move(*parsed.replay));
  const Replay& replay = *shared;
  if (const std::optional<std::string> refusal = replayRefusal(replay, game.rulesVersion)) {
    v.problem = *refusal;
    return v;
  }
  // A game may leave this check out, and then no levers are refused here. It comes before the
  // playback is made, which takes only a replay the game can play.
  if (game.leverProblem) {
    if (const std::optional<std::string> problem = game.leverProblem(replay.start.levers)) {
      v.problem = "it was played with balance levers this game cannot set: " + *problem;
      return v;
    }
  }
  v.levers = replay.start.levers;
  ReplayPlayback playback(shared, game, audio);
  if (!playWithin(playback, limit)) {
    v.outcome = Verification::Outcome::TooLong;
    v.framesRun = playback.framesRun();
    v.frameCount = playback.frameCount();
    return v;
  }
  v.replayed = playback.figures();
  v.alteredByScript = playback.alteredByScript();
  if (replay.result) {
    v.recorded = replay.result->figures;
  }
  // An empty optional never equals a value, so a replay with no recorded result comes out as
  // Disagrees, and the problem set below says why.
  v.outcome =
      v.recorded == v.replayed ? Verification::Outcome::Agrees : Verification::Outcome::Disagrees;
  if (!replay.result) {
    // For a replay with a result that names a day, a generator made from that day's seed must
    // stand exactly where the recording began; if not, even equal figures are overruled.
    v.problem = "the game stopped during the match, so nothing was recorded to agree with";
  } else if (replay.start.dailyDay && game.dailySeed &&
             Random(game.dailySeed(*replay.start.dailyDay)).state() != replay.start.random) {
    v.outcome = Verification::Outcome::Disagrees;
    v.problem = "it says it is a daily match, but it did not start from that day's seed";
  }
  const std::optional<BalanceLevel> level = recordedLevel(game, replay.start);
  if (level && !level->changed.empty()) {
    v.level = level->name;
  }
  // Only an agreement is turned into ChangedLevers: a replay whose figures differ still disagrees,
  // whatever its levers.
  if (v.outcome == Verification::Outcome::Agrees && !level) {
    v.outcome = Verification::Outcome::ChangedLevers;
  }
  return v;
}

std::string describeVerification(const Verification& v) {
  if (v.outcome == Verification::Outcome::Unreadable) {
    return v.problem;
  }
  if (v.outcome == Verification::Outcome::TooLong) {
    return "stopped at frame " + std::to_string(v.framesRun) + " of " +
           std::to_string(v.frameCount) + ", past the time limit: too long";
  }
  const std::string recorded =
      v.recorded ? "recorded " + describeFigures(*v.recorded) : "no recorded result";
  // A level the game knows by its name, any other levers one by one.
  std::string levers = v.level.empty() ? "" : " on " + v.level;
  // With a level named, the loop runs over an empty list. Otherwise the first lever finds the text
  // empty and opens it with " with ", and later ones follow a comma.
  for (const LeverValue& lever : v.level.empty() ? v.levers : LeverValues{}) {
    levers += (levers.empty() ? " with " : ", ") + describeLever(lever);
  }
  // This comes before the verdict, so an altered match is never said to agree, even when its
  // figures do.
  if (v.alteredByScript) {
    return recorded + "; replayed " + describeFigures(v.replayed) + levers +
           ": not a player's match, altered by a script";
  }
  // Unreadable and TooLong have returned above, so the last case can only be ChangedLevers.
  const std::string verdict = v.outcome == Verification::Outcome::Agrees      ? "agrees"
                              : v.outcome == Verification::Outcome::Disagrees ? "disagrees"
                                                                              : "changed levers";
  std::string line =
      recorded + "; replayed " + describeFigures(v.replayed) + levers + ": " + verdict;
  if (!v.problem.empty()) {
    line += " (" + v.problem + ")";
  }
  return line;
}

} // namespace mw
