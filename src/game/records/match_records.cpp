#include "game/records/match_records.h"

#include "engine/int32_math.h"
#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/balance/match_rules.h"
#include "game/feedback/record_fanfare.h"
#include "game/match/played_level.h"
#include "game/records/record_keys.h"
#include "game_api/match_payments.h"
#include "game_api/replay_shelf.h"

#include <algorithm>

namespace mw {
namespace {

namespace goal = achievement_goal;

constexpr std::int32_t kHard = 1;
constexpr std::int32_t kExpert = 2;

// The highest tier among the towers standing, 0 for none; the registry files towers by tag,
// five variants a tier.
std::int32_t standingTier(const GameController& c) {
  constexpr std::size_t kVariants = kTowerTagCount / kTierCount;
  for (std::size_t tag = c.TowerTag.size(); tag-- > 0;) {
    const ObjectList& filed = c.TowerTag[tag];
    if (filed && std::any_of(filed->begin(), filed->end(),
                             [](const ObjectRef& tower) { return static_cast<bool>(tower); })) {
      return static_cast<std::int32_t>(tag / kVariants) + 1;
    }
  }
  return 0;
}

// Counts over every match, without wrapping where a threshold is tested.
bool atLeast(const std::int32_t before, const std::int32_t now, const std::int32_t goal) {
  return std::int64_t{before} + std::int64_t{now} >= goal;
}

void raise(PersistentStore& store, const std::string_view key, const std::int32_t value) {
  if (store.getInt(key) < value) {
    store.setInt(key, value);
  }
}

void add(PersistentStore& store, const std::string_view key, const std::int32_t amount) {
  if (amount != 0) {
    store.setInt(key, wrapAdd(store.getInt(key), amount));
  }
}

} // namespace

void MatchRecords::reflect(Reflection& r) {
  r.field("controller", controller, kPublic);
  r.field("banner", banner, kPublic);
}

void MatchRecords::start() {
  // Levers no level has (the simulator's own) count as Normal's.
  level_ = static_cast<std::int32_t>(playedLevel(world()).difficulty.value_or(Difficulty::Normal));
  PersistentStore& store = world().store();
  earnedBefore_ = earnedAchievements(store);
  mergesBefore_ = store.getInt(record_key::kMerges);
  stoppedBefore_ = store.getInt(record_key::kEnemiesStopped);
  if (const GameController* const c = controller.get()) {
    hitPoints_ = c->playerHitPoints();
  }
}

void MatchRecords::lateUpdate() {
  if (const GameController* const c = controller.get(); c != nullptr && !ended_) {
    look(*c);
  }
}

void MatchRecords::look(const GameController& c) {
  const std::int32_t hitPoints = c.playerHitPoints();
  lostHitPoint_ = lostHitPoint_ || hitPoints < hitPoints_;
  hitPoints_ = hitPoints;
  wave_ = std::max(wave_, c.WaveIndex);
  if (c.WaveIndex >= kExtraWave) {
    extraWaveSeconds_ += world().time().deltaTime();
  }
  highestTier_ = std::max(highestTier_, standingTier(c));

  const MatchDeeds& deeds = c.deeds();
  earn(Achievement::FirstMerge, deeds.merges > 0);
  earn(Achievement::TopTier, highestTier_ >= goal::kTopTier);
  earn(Achievement::Wave10, wave_ >= 10);
  earn(Achievement::Wave20, wave_ >= 20);
  earn(Achievement::Wave30, wave_ >= kLastRegularWave);
  earn(Achievement::Untouched, wave_ >= goal::kUntouchedWave && !lostHitPoint_);
  earn(Achievement::EndlessFiveMinutes, extraWaveSeconds_ >= goal::kEndlessSeconds);
  earn(Achievement::HardWave30, level_ == kHard && wave_ >= kLastRegularWave);
  earn(Achievement::ExpertWave30, level_ == kExpert && wave_ >= kLastRegularWave);
  earn(Achievement::FirstGenerator, deeds.generatorsPlaced > 0);
  earn(Achievement::BonusTaken, deeds.bonusesTaken > 0);
  earn(Achievement::Stopped100, atLeast(stoppedBefore_, c.totalMobsKilled, goal::kFewStopped));
  earn(Achievement::Stopped1000, atLeast(stoppedBefore_, c.totalMobsKilled, goal::kManyStopped));
  earn(Achievement::ToughEnemyCalled, deeds.toughEnemiesCalled > 0);
  earn(Achievement::BigEnergySale, deeds.biggestEnergySale >= goal::kBigSaleGold);
  earn(Achievement::Merges100, atLeast(mergesBefore_, deeds.merges, goal::kManyMerges));
  earn(Achievement::HighScore, c.currentScore() >= goal::kHighScore);
}

void MatchRecords::earn(const Achievement achievement, const bool earned) {
  const std::uint32_t bit = bitOf(achievement);
  if (!earned || ((earnedBefore_ | earned_) & bit) != 0) {
    return;
  }
  earned_ |= bit;
  if (AchievementBanner* const shown = banner.get()) {
    shown->announce(achievement);
  }
}

void MatchRecords::matchEnded() {
  const GameController* const c = controller.get();
  if (ended_ || c == nullptr) {
    return;
  }
  // Up to the moment it ends: a leave comes between frames, game over in the middle of one.
  look(*c);
  ended_ = true;
  PersistentStore& store = world().store();
  const StoreTransaction records(store);
  add(store, record_key::matchesPlayed(level_), 1);
  add(store, record_key::matchesWon(level_), wave_ >= kExtraWave ? 1 : 0);
  const std::int32_t bestBefore = store.getInt(record_key::bestScore(level_));
  // Only a match that ends on its end panel is there to hear it, and a first match has no best
  // to beat.
  if (bestBefore > 0 && c->currentScore() > bestBefore && c->EndPopUp &&
      c->EndPopUp->activeSelf()) {
    playRecordFanfare(world());
  }
  raise(store, record_key::bestWave(level_), wave_);
  raise(store, record_key::bestScore(level_), c->currentScore());
  raise(store, record_key::kHighestTier, highestTier_);
  add(store, record_key::kMerges, c->deeds().merges);
  add(store, record_key::kEnemiesStopped, c->totalMobsKilled);
  keepDailyMatch(store);
  const AchievementBanner* const shown = banner.get();
  keepAchievements(store, earned_, replayShelf(world()).today(),
                   shown != nullptr ? shown->shownBits() : 0);
  // A match whose records are kept is never gone on with, or they would count twice; game over
  // and the extra wave's end note it in this same transaction too.
  noteMatchPaying(world());
}

void MatchRecords::keepDailyMatch(PersistentStore& store) {
  const std::optional<std::int32_t> day = replayShelf(world()).dailyMatch();
  if (!day) {
    return;
  }
  const std::int32_t played = storedDay(*day);
  const std::int32_t last = store.getInt(record_key::kLastDailyDay);
  // A day counts once, however many daily matches it had; an earlier day's match ending late
  // changes nothing.
  if (played > last) {
    const bool nextDay = last != 0 && wrapAdd(last, 1) == played;
    const std::int32_t run = nextDay ? wrapAdd(store.getInt(record_key::kDailyRun), 1) : 1;
    store.setInt(record_key::kDailyRun, run);
    store.setInt(record_key::kLastDailyDay, played);
    raise(store, record_key::kLongestDailyRun, run);
  }
  if (store.getInt(record_key::kDailyRun) >= goal::kDailyDays &&
      store.getInt(record_key::kLastDailyDay) == played) {
    earn(Achievement::DailyWeek, true);
  }
}

void recordMatchEnd(World& world) {
  const ObjectRef found = world.findWithTag(MatchRecords::kTag);
  if (MatchRecords* const records = found ? found->getComponent<MatchRecords>() : nullptr) {
    records->matchEnded();
  }
}

} // namespace mw
