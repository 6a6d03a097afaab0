#pragma once

#include "game/balance/balance_levels.h"
#include "game_api/balance_levers.h"

#include <optional>

namespace mw {

class World;

// The level a match plays: its levers with their name and caption as a BalanceLevel ("Hard",
// "Difficulty: Hard"), the difficulty they are (Normal for a daily match, whatever its twist;
// none for levers that are no level of this game: the simulator's --set, a replay from another
// build), and the daily twist they are, by its index in dailyTwists().
struct PlayedLevel {
  BalanceLevel level;
  std::optional<Difficulty> difficulty;
  std::optional<std::size_t> twist;
};

// What a match that loads now plays: the levers lent to the world when something lent them (the
// simulator, a replay, a match gone on with), whatever they are; otherwise the daily match's
// twist of its day (Normal with a few numbers changed), or else the difficulty the player chose
// (Settings.Difficulty), Normal when it was never chosen. So a script plays Normal unless it
// stores a choice before the match scene loads, as a player makes one in the menu.
PlayedLevel levelForMatch(World& world);
// The level of the match under way, as it was when its scene loaded; Normal without a match.
PlayedLevel playedLevel(World& world);

// The level these levers are, by their values.
PlayedLevel recognisedLevel(const LeverValues& changed);

} // namespace mw
