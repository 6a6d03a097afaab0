#pragma once

#include <cstdint>

namespace mw {

// What the player did in a match beyond what its counters show, for the records: the match
// controller notes each deed as it happens and nothing in the match reads them.
struct MatchDeeds {
  std::int32_t merges = 0;
  std::int32_t generatorsPlaced = 0;
  std::int32_t bonusesTaken = 0;
  std::int32_t toughEnemiesCalled = 0;
  // The most gold one energy sale paid.
  std::int32_t biggestEnergySale = 0;
};

} // namespace mw
