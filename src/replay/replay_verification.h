#pragma once

#include "engine/audio.h"
#include "game_api/replay_game.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mw {

// A replay played again, headless, against what it says it came to. One played with balance
// levers that are no level the game knows comes to what it says, but with changed levers,
// which could make any score.
struct Verification {
  // TooLong: it played past the time it was given and was stopped, neither agreeing nor not.
  enum class Outcome { Agrees, Disagrees, Unreadable, ChangedLevers, TooLong };
  Outcome outcome = Outcome::Unreadable;
  // Why it could not be read or played, or why it disagrees beyond its figures.
  std::string problem;
  std::optional<MatchFigures> recorded;
  MatchFigures replayed;
  // A script's line in it did what no player can (`ReplayPlayback::alteredByScript`): whatever
  // its figures, it proves no score.
  bool alteredByScript = false;
  // The levers it was played with that differ from Normal.
  LeverValues levers;
  // Where a replay that ran too long was stopped.
  std::uint64_t framesRun = 0;
  std::uint64_t frameCount = 0;
  // The level of the game those levers are ("Hard"); empty for Normal and for levers no level
  // of the game has.
  std::string level;
};

// How long one replay may play: a crafted replay within every bound can still keep a machine
// busy for minutes. None: as long as it takes.
using PlayingTimeLimit = std::optional<std::chrono::steady_clock::duration>;

// `audio` hears the match's sounds (a silent one, mostly).
Verification verifyReplay(std::span<const std::uint8_t> bytes, const ReplayGame& game,
                          AudioOutput& audio, PlayingTimeLimit limit = std::nullopt);

// "recorded score 1234, wave 17, 12 gems; replayed score 1234, wave 17, 12 gems: agrees", or
// "... replayed score 1234, wave 17, 12 gems on Hard: agrees", or
// "... replayed score 1234, wave 17, 12 gems with Tower1Cost=150: changed levers", or, for a
// match a script changed, "...: not a player's match, altered by a script", and for one
// stopped at its time limit "stopped at frame 5000 of 216000, past the time limit: too long".
std::string describeVerification(const Verification& verification);
std::string describeFigures(const MatchFigures& figures);

} // namespace mw
