/*
 * Holds each achievement's store key and texts, and reads and writes which are earned and when.
 * One integer per achievement carries both facts, 0 for not earned and otherwise the day plus one,
 * while sets of achievements travel as bit masks in the order of the enum. keepAchievements()
 * first asks earnedAchievements() what is already stored, so the first day earned stays.
 * calendarDate() writes a plain day number, such as dayEarned() returns, as a date.
 */
#include "game/records/achievements.h"

#include "engine/persistent_store.h"
#include "game/records/record_keys.h"

#include <array>

namespace mw {
namespace {

// By the order of the enum; the records panel lists them so, and the texts are the English
// table's (src/strings/languages/en.cpp).
constexpr std::array<AchievementText, kAchievementCount> kTexts = {{
    {"Achievement.FirstMerge", "First merge", "Merge two towers alike"},
    {"Achievement.TopTier", "Top tier", "Have a tier 6 tower"},
    {"Achievement.Wave10", "Wave 10", "Reach wave 10"},
    {"Achievement.Wave20", "Wave 20", "Reach wave 20"},
    {"Achievement.Wave30", "Wave 30", "Reach wave 30"},
    {"Achievement.Untouched", "Untouched", "Get through wave 30 without losing a hit point"},
    {"Achievement.EndlessFiveMinutes", "Endless", "Hold out for five minutes in the extra wave"},
    {"Achievement.HardWave30", "Hard: wave 30", "Reach wave 30 on Hard"},
    {"Achievement.ExpertWave30", "Expert: wave 30", "Reach wave 30 on Expert"},
    {"Achievement.DailyWeek", "Daily habit", "Play the daily match seven days in a row"},
    {"Achievement.FirstGenerator", "Power up", "Place a generator"},
    {"Achievement.BonusTaken", "Well chosen", "Take a round bonus"},
    {"Achievement.Stopped100", "Hundred stopped", "Stop 100 enemies"},
    {"Achievement.Stopped1000", "Thousand stopped", "Stop 1,000 enemies"},
    {"Achievement.ToughEnemyCalled", "Bring it on", "Call a tough enemy for gold"},
    {"Achievement.BigEnergySale", "Big sale", "Sell energy for 500 gold at once"},
    {"Achievement.Merges100", "Master merger", "Make 100 merges"},
    {"Achievement.HighScore", "High scorer", "Score 3,000 in one match"},
    {"Achievement.FirstUpgrade", "Upgraded", "Buy an upgrade in the shop"},
    {"Achievement.AllUpgrades", "Fully upgraded", "Buy all four upgrades"},
}};

// Ties the count to the last enumerator, 19 + 1 == 20. An achievement added after it needs the
// count, this line and a row at the same place in kTexts changed together.
static_assert(indexOf(Achievement::AllUpgrades) + 1 == kAchievementCount);
// The banner's news keeps a bit each in one stored integer.
static_assert(kAchievementCount <= 31);

// Days to a civil date in the proleptic Gregorian calendar (H. Hinnant's days_from_civil
// turned around), exact for every day an int32 holds.
struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Day 19844 gives z 739312, era 5, day 8827 of the era, year 24 of it, day 61 from 1 March,
// shifted month 2, and so 2024-05-01.
CivilDate civilFromDays(const std::int64_t days) {
  // Counts from 1 March of year 0 instead, which puts a leap day at the end of its year; 64 bits
  // keep the sum from overflowing.
  const std::int64_t z = days + 719468;
  // Rounds down for negative days too, where plain division rounds toward zero: z = -1 gives era
  // -1 and day 146096 of it.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the era's final day,
  // 146096, which would otherwise fall in year 400 instead of 399.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0, and each five from there have 153 days.
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February close a year that began in March, so they belong to the next civil year.
  const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

std::string twoDigits(const unsigned value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

const AchievementText& achievementText(const Achievement achievement) {
  return kTexts[indexOf(achievement)];
}

std::uint32_t earnedAchievements(PersistentStore& store) {
  std::uint32_t earned = 0;
  for (std::size_t i = 0; i < kAchievementCount; ++i) {
    if (store.getInt(kTexts[i].key) != 0) {
      earned |= bitOf(achievementAt(i));
    }
  }
  return earned;
}

std::optional<std::int32_t> dayEarned(PersistentStore& store, const Achievement achievement) {
  const std::int32_t stored = store.getInt(achievementText(achievement).key);
  if (stored == 0) {
    return std::nullopt;
  }
  // A stored 1 is day 0, which is still earned and so differs from no value.
  return stored - 1;
}

std::uint32_t keepAchievements(PersistentStore& store, const std::uint32_t earned,
                               const std::int32_t today, const std::uint32_t announced) {
  // Drops what the store already holds, so an achievement earned again keeps its first day.
  const std::uint32_t kept = earned & ~earnedAchievements(store);
  if (kept == 0) {
    return 0;
  }
  for (std::size_t i = 0; i < kAchievementCount; ++i) {
    if ((kept & bitOf(achievementAt(i))) != 0) {
      // storedDay() doesn't give 0, even for a day before 1970, so the key reads as earned from
      // here on.
      store.setInt(kTexts[i].key, storedDay(today));
    }
  }
  // With kept 0b110 and announced 0b010, only 0b100 is news.
  const std::uint32_t news = kept & ~announced;
  if (news != 0) {
    // Joined to the news still waiting, which a plain write would lose.
    const auto before = static_cast<std::uint32_t>(store.getInt(record_key::kUnannounced));
    store.setInt(record_key::kUnannounced, static_cast<std::int32_t>(before | news));
  }
  return kept;
}

std::string calendarDate(const std::int32_t day) {
  if (day == 0) {
    return "\u2014";
  }
  const CivilDate date = civilFromDays(day);
  // The sign is put on after the padding, so year -5 reads "-0005".
  std::string year = std::to_string(date.year < 0 ? -date.year : date.year);
  year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
  return (date.year < 0 ? "-" : "") + year + "-" + twoDigits(date.month) + "-" +
         twoDigits(date.day);
}

} // namespace mw
