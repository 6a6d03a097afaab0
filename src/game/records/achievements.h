#pragma once

#include "engine/int32_math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

class PersistentStore;

// The achievements a player can see before earning them, in the order the records panel lists
// them; an achievement's place is its bit in the banner's news, so new ones go last.
enum class Achievement : std::uint8_t {
  FirstMerge,
  TopTier,
  Wave10,
  Wave20,
  Wave30,
  Untouched,
  EndlessFiveMinutes,
  HardWave30,
  ExpertWave30,
  DailyWeek,
  FirstGenerator,
  BonusTaken,
  Stopped100,
  Stopped1000,
  ToughEnemyCalled,
  BigEnergySale,
  Merges100,
  HighScore,
  FirstUpgrade,
  AllUpgrades,
};

inline constexpr std::size_t kAchievementCount = 20;

struct AchievementText {
  // The store key, "Achievement.FirstMerge": 0 until earned, then the day earned plus one.
  std::string_view key;
  // What the player reads, in English as the game writes it.
  std::string_view name;
  std::string_view earnedBy;
};

const AchievementText& achievementText(Achievement achievement);

constexpr std::size_t indexOf(const Achievement achievement) {
  return static_cast<std::size_t>(achievement);
}
constexpr Achievement achievementAt(const std::size_t index) {
  return static_cast<Achievement>(index);
}
constexpr std::uint32_t bitOf(const Achievement achievement) {
  return std::uint32_t{1} << indexOf(achievement);
}

// What the thresholds of the achievements are; the records and the tests share them.
namespace achievement_goal {
inline constexpr std::int32_t kTopTier = 6;
inline constexpr std::int32_t kUntouchedWave = 31;
inline constexpr float kEndlessSeconds = 300;
inline constexpr std::int32_t kDailyDays = 7;
inline constexpr std::int32_t kFewStopped = 100;
inline constexpr std::int32_t kManyStopped = 1000;
inline constexpr std::int32_t kBigSaleGold = 500;
inline constexpr std::int32_t kManyMerges = 100;
inline constexpr std::int32_t kHighScore = 3000;
} // namespace achievement_goal

// A calendar day as kept in the store: days since 1 January 1970 plus one, 0 for none. A clock
// set before 1970 reads as no day, so that what it earns is still kept.
constexpr std::int32_t storedDay(const std::int32_t day) {
  return day < 0 ? 1 : wrapAdd(day, 1);
}

// The achievements the store holds as earned, a bit each.
std::uint32_t earnedAchievements(PersistentStore& store);
// The day an achievement was earned on, if it was.
std::optional<std::int32_t> dayEarned(PersistentStore& store, Achievement achievement);
// Keeps the achievements of `earned` that the store does not hold yet, as earned on `today`,
// inside the caller's transaction; those among them whose banner has not shown (not in
// `announced`) join the banner's news. The ones newly kept.
std::uint32_t keepAchievements(PersistentStore& store, std::uint32_t earned, std::int32_t today,
                               std::uint32_t announced);

// "2024-05-01" for a day counted from 1 January 1970; "—" for day 0, which is what a game
// without a clock (a script's) calls every day.
std::string calendarDate(std::int32_t day);

} // namespace mw
