#pragma once

#include "game/balance/balance_levels.h"
#include "game_api/kept_keys.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The player's records and achievements, by store key: kept apart from the progress keys the
// match and the shop use, every one an integer that reads 0 before the first match.
namespace mw::record_key {

// Levels a match is played at: 0 Normal, 1 Hard, 2 Expert.
inline constexpr auto kLevelCount = static_cast<std::int32_t>(kDifficultyCount);

// Integers per level, "Records.MatchesPlayed.0" for Normal: matches that ended (game over or
// left), those among them that reached the extra wave, the best wave reached and score made.
std::string_view matchesPlayed(std::int32_t level);
std::string_view matchesWon(std::int32_t level);
std::string_view bestWave(std::int32_t level);
std::string_view bestScore(std::int32_t level);

// Integers over every match: the highest tier a tower of the player stood at, the merges made
// and the enemies stopped.
inline constexpr std::string_view kHighestTier = "Records.HighestTier";
inline constexpr std::string_view kMerges = "Records.Merges";
inline constexpr std::string_view kEnemiesStopped = "Records.EnemiesStopped";
// Integers: the days in a row a daily match was played up to the last one, the longest such
// run, and the day of the last daily match played, by the calendar that seeds the daily match
// (days since 1 January 1970, plus one, so that 0 is none).
inline constexpr std::string_view kDailyRun = "Records.DailyRun";
inline constexpr std::string_view kLongestDailyRun = "Records.LongestDailyRun";
inline constexpr std::string_view kLastDailyDay = "Records.LastDailyDay";

// Integer: the achievements (a bit each, by their place in the table) earned whose banner has
// not shown yet; the menu shows them and clears their bits.
inline constexpr std::string_view kUnannounced = "Records.Unannounced";

// Every key above and every achievement's: what a backup of the progress carries, with the
// values the game writes there, and what resetting the progress clears.
std::vector<KeptKey> keptKeys();
std::vector<std::string_view> allKeys();

} // namespace mw::record_key

namespace mw {

class PersistentStore;

// Every record and achievement back to none, and no news, inside the caller's transaction.
void clearRecords(PersistentStore& store);

} // namespace mw
