/*
 * Matches a replay's levers, and its level name if it has one, against the levels the game knows.
 */
#include "replay/recorded_level.h"

#include <vector>

namespace mw {

std::optional<BalanceLevel> recordedLevel(const ReplayGame& game, const ReplayStart& start) {
  // Holds one twist at most, so a daily replay is never matched against `game.levels`.
  std::vector<BalanceLevel> twist;
  if (start.dailyDay && game.dailyTwist) {
    twist.push_back(game.dailyTwist(*start.dailyDay));
  }
  const BalanceLevel* const known = knownLevel(start.dailyDay ? twist : game.levels, start.levers);
  if (known == nullptr) {
    // Normal is a level every game knows.
    if (start.levers.empty() && start.level.empty()) {
      return BalanceLevel{"Normal", {}, ""};
    }
    return std::nullopt;
  }
  if (!start.level.empty() && start.level != known->name) {
    return std::nullopt;
  }
  return *known;
}

} // namespace mw
