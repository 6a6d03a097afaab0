#pragma once

#include "game_api/balance_levers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// A change to Normal that the daily match of a day is played with: a set of lever values, named
// in replays by its own name ("Twist.Swift") and shown to a player as a line of its own
// ("Enemies walk 25% faster"; the level's caption says "Daily twist: " before it).
struct DailyTwist {
  BalanceLevel level;
  std::string text;
};

// Every twist a day can draw, in the order the days' draws index them: a twist is only ever
// added at the end, or every day after would draw another.
const std::vector<DailyTwist>& dailyTwists();
// The twist whose levers are exactly these, by its index.
std::optional<std::size_t> dailyTwistOf(const LeverValues& changed);

} // namespace mw
