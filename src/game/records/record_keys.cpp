/*
 * Names the store keys of the records, one per level where a record is kept by level, and lists
 * them with the range of values each may hold. keptKeys is the one list: allKeys takes its names
 * from it, and clearRecords writes 0 under each of those. A key added to the header is therefore
 * neither listed nor cleared until keptKeys pushes it.
 */
#include "game/records/record_keys.h"

#include "engine/persistent_store.h"
#include "game/records/achievements.h"

#include <algorithm>
#include <limits>

namespace mw::record_key {
namespace {

using Levels = std::array<std::string_view, kLevelCount>;
// One name for each level, in level order: an array given fewer names than kLevelCount still
// compiles and leaves the rest empty.
constexpr Levels kMatchesPlayed = {"Records.MatchesPlayed.0", "Records.MatchesPlayed.1",
                                   "Records.MatchesPlayed.2"};
constexpr Levels kMatchesWon = {"Records.MatchesWon.0", "Records.MatchesWon.1",
                                "Records.MatchesWon.2"};
constexpr Levels kBestWave = {"Records.BestWave.0", "Records.BestWave.1", "Records.BestWave.2"};
constexpr Levels kBestScore = {"Records.BestScore.0", "Records.BestScore.1", "Records.BestScore.2"};

constexpr double kMostInt = std::numeric_limits<std::int32_t>::max();

// A level out of range takes the nearest one's key: -1 reads as 0, and 7 as kLevelCount - 1.
std::string_view atLevel(const Levels& keys, const std::int32_t level) {
  return keys[static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

KeptKey upTo(const std::string_view name, const double most) {
  return {name, StoredValue::Kind::Int, 0, most, KeptMeaning::Other};
}

} // namespace

std::string_view matchesPlayed(const std::int32_t level) {
  return atLevel(kMatchesPlayed, level);
}

std::string_view matchesWon(const std::int32_t level) {
  return atLevel(kMatchesWon, level);
}

std::string_view bestWave(const std::int32_t level) {
  return atLevel(kBestWave, level);
}

std::string_view bestScore(const std::int32_t level) {
  return atLevel(kBestScore, level);
}

std::vector<KeptKey> keptKeys() {
  std::vector<KeptKey> keys;
  // Counts and bests only grow from 0; days are kept plus one, so none is 0 too.
  for (const Levels* perLevel : {&kMatchesPlayed, &kMatchesWon, &kBestWave, &kBestScore}) {
    for (const std::string_view key : *perLevel) {
      keys.push_back(upTo(key, kMostInt));
    }
  }
  keys.push_back(upTo(kHighestTier, achievement_goal::kTopTier));
  for (const std::string_view key :
       {kMerges, kEnemiesStopped, kDailyRun, kLongestDailyRun, kLastDailyDay}) {
    keys.push_back(upTo(key, kMostInt));
  }
  // A bit for each achievement, so the most is all of them set: with 5 achievements, (1 << 5) - 1
  // = 31. The shift needs kAchievementCount below 32.
  keys.push_back(upTo(kUnannounced, static_cast<double>((1u << kAchievementCount) - 1)));
  for (std::size_t i = 0; i < kAchievementCount; ++i) {
    keys.push_back(upTo(achievementText(achievementAt(i)).key, kMostInt));
  }
  return keys;
}

std::vector<std::string_view> allKeys() {
  std::vector<std::string_view> names;
  for (const KeptKey& key : keptKeys()) {
    names.push_back(key.name);
  }
  return names;
}

} // namespace mw::record_key

namespace mw {

void clearRecords(PersistentStore& store) {
  for (const std::string_view key : record_key::allKeys()) {
    store.setInt(key, 0);
  }
}

} // namespace mw
