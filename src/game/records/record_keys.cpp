#include "game/records/record_keys.h"

#include "engine/persistent_store.h"
#include "game/records/achievements.h"

namespace mw::record_key {
namespace {

std::string perLevel(const std::string_view name, const std::int32_t level) {
  return "Records." + std::string(name) + "." + std::to_string(level);
}

} // namespace

std::string matchesPlayed(const std::int32_t level) {
  return perLevel("MatchesPlayed", level);
}

std::string matchesWon(const std::int32_t level) {
  return perLevel("MatchesWon", level);
}

std::string bestWave(const std::int32_t level) {
  return perLevel("BestWave", level);
}

std::string bestScore(const std::int32_t level) {
  return perLevel("BestScore", level);
}

std::vector<std::string> progressKeys() {
  std::vector<std::string> keys;
  for (std::int32_t level = 0; level < kLevelCount; ++level) {
    keys.insert(keys.end(),
                {matchesPlayed(level), matchesWon(level), bestWave(level), bestScore(level)});
  }
  for (const std::string_view key :
       {kHighestTier, kMerges, kEnemiesStopped, kDailyRun, kLongestDailyRun, kLastDailyDay}) {
    keys.emplace_back(key);
  }
  for (std::size_t i = 0; i < kAchievementCount; ++i) {
    keys.emplace_back(achievementText(achievementAt(i)).key);
  }
  return keys;
}

} // namespace mw::record_key

namespace mw {

void clearRecords(PersistentStore& store) {
  for (const std::string& key : record_key::progressKeys()) {
    store.setInt(key, 0);
  }
  store.setInt(record_key::kUnannounced, 0);
}

} // namespace mw
