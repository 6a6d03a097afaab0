#pragma once

#include "game/balance/balance_levels.h"
#include "game_api/balance_levers.h"

#include <optional>

namespace mw {

class World;

// The level a match plays: its levers with their name and caption as a BalanceLevel ("Hard",
// "Difficulty: Hard"), and the difficulty they are, which is none for levers that are no level
// of this game (the simulator's --set, a replay from another build).
struct PlayedLevel {
  BalanceLevel level;
  std::optional<Difficulty> difficulty;
};

// What a match that loads now plays: the levers lent to the world when something lent them (the
// simulator, a replay, a match gone on with), whatever they are; otherwise the difficulty the
// player chose (Settings.Difficulty), Normal when it was never chosen. So a script plays Normal
// unless it stores a choice before the match scene loads, as a player makes one in the menu.
PlayedLevel levelForMatch(World& world);
// The level of the match under way, as it was when its scene loaded; Normal without a match.
PlayedLevel playedLevel(World& world);

// The level these levers are, by their values.
PlayedLevel recognisedLevel(const LeverValues& changed);

} // namespace mw
