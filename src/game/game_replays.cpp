/*
 * Bundles what replays need into one ReplayGame, partly as plain values and partly as functions to
 * be called later. The two local adapters reduce a richer result to its BalanceLevel.
 */
#include "game/game_replays.h"

#include "game/balance/balance_levels.h"
#include "game/balance/daily_twists.h"
#include "game/balance/lever_table.h"
#include "game/game_scenes.h"
#include "game/match/match_figures.h"
#include "game/match/played_level.h"
#include "game/match/rules_version.h"
#include "game/menu/daily_match.h"
#include "game/menu/kept_keys.h"

namespace mw {

namespace {

BalanceLevel levelOfMatch(World& world) {
  return levelForMatch(world).level;
}

// The day is turned into an index by dailyTwistIndex first; it is not itself a position in the
// table.
BalanceLevel twistOfDay(const std::int32_t day) {
  return dailyTwists()[dailyTwistIndex(day)].level;
}

} // namespace

ReplayGame gameReplays(const SceneCatalog& scenes) {
  // The values are matched by position, so their order must follow ReplayGame's own.
  return ReplayGame{scenes,        registerGameAssets, kMatchScene,          readMatchFigures,
                    kRulesVersion, dailySeed,          knownBalanceLevels(), leverValuesProblem,
                    keptKeys(),    kMainMenuScene,     levelOfMatch,         twistOfDay};
}

} // namespace mw
