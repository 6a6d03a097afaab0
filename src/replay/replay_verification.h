#pragma once

#include "engine/audio.h"
#include "game_api/replay_game.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mw {

// A replay played again, headless, against what it says it came to.
struct Verification {
  enum class Outcome { Agrees, Disagrees, Unreadable };
  Outcome outcome = Outcome::Unreadable;
  // Why it could not be read or played, or why it disagrees beyond its figures.
  std::string problem;
  std::optional<MatchFigures> recorded;
  MatchFigures replayed;
  // A script's line in it did what no player can (`ReplayPlayback::alteredByScript`): whatever
  // its figures, it proves no score.
  bool alteredByScript = false;
};

// `audio` hears the match's sounds (a silent one, mostly).
Verification verifyReplay(std::span<const std::uint8_t> bytes, const ReplayGame& game,
                          AudioOutput& audio);

// "recorded score 1234, wave 17, 12 gems; replayed score 1234, wave 17, 12 gems: agrees", or,
// for a match a script changed, "...: not a player's match, altered by a script".
std::string describeVerification(const Verification& verification);
std::string describeFigures(const MatchFigures& figures);

} // namespace mw
