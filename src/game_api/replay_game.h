#pragma once

#include "engine/resources.h"
#include "engine/world.h"
#include "game_api/balance_levers.h"
#include "game_api/kept_keys.h"
#include "game_api/replay_shelf.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mw {

// What replays need to know of the game, which the layers that keep them cannot see: its scenes and
// assets, the match scene, how to read what a match came to, the version of its rules, the
// daily seed, and the balance levers: which named sets of them it knows, and why it cannot play
// some values, and which a match that begins now plays with; and what a backup of the player's
// progress needs: the keys the game keeps for them, and the menu a restore shows them.
struct ReplayGame {
  const SceneCatalog& scenes;
  std::function<void(Resources&)> registerAssets;
  int matchScene = 1;
  std::function<MatchFigures(World&)> figures;
  std::uint32_t rulesVersion = 0;
  std::function<std::uint64_t(std::int32_t day)> dailySeed;
  std::vector<BalanceLevel> levels = {BalanceLevel{"Normal", {}, ""}};
  std::function<std::optional<std::string>(const LeverValues&)> leverProblem;
  std::span<const KeptKey> keptKeys;
  int menuScene = 0;
  // The levers of the match that loads now, named when they are a level of `levels` or a
  // daily twist; without it, the levers lent to the world, unnamed.
  std::function<BalanceLevel(World&)> matchLevel;
  // The twist the daily match of a day plays with; without it, daily matches play Normal.
  std::function<BalanceLevel(std::int32_t day)> dailyTwist;
};

} // namespace mw
