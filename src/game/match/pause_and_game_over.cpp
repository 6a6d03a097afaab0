// The pause menu's selectors and game over: the results, the gems, the best scores and the
// game-over interstitial.
#include "build_settings.h"
#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/balance/match_rules.h"
#include "game/match/game_controller.h"
#include "game/match/level_results.h"
#include "game/menu/progress_keys.h"
#include "game/records/match_records.h"
#include "game_api/match_payments.h"

namespace mw {

namespace {

constexpr int kMenuScene = 0;
constexpr int kMatchScene = 1;

} // namespace

void GameController::PauseGame(const std::int32_t num) {
  if (num < 1 || num > 7) {
    return;
  }
  PlaySound();
  switch (num) {
  case 1:
  case 2: {
    const std::int32_t gems = world().store().getInt(progress::kGems);
    SpeedGame = num == 1 ? 0.0f : 1.0f;
    if (!setActive(PausePopUp, num == 1)) {
      return;
    }
    setText(_gems, std::to_string(gems));
    return;
  }
  case 3:
    setActive(_progress, true);
    return;
  case 4:
    setActive(_progress, false);
    return;
  case 5:
    if (!setActive(_progress, true)) {
      return;
    }
    leaveMatch(kMenuScene);
    return;
  case 6:
    leaveMatch(kMatchScene);
    return;
  default:
    leaveMatch(kMenuScene);
    return;
  }
}

void GameController::leaveMatch(const int scene) {
  // Past wave 30 the match has no end of its own: leaving it is how it ends, so it earns
  // what game over would have given.
  if (WaveIndex >= kExtraWave && !gemsAdded) {
    const StoreTransaction results(world().store());
    addEarnedGems(earnedGems());
    noteMatchPaying(world());
    payLevelResults(world(), *this, earnedGems());
    storeBestScores();
    recordMatchEnd(world());
  }
  // However far it got, a match left counts in the player's records (once: a game over counted
  // it already).
  recordMatchEnd(world());
  if (interstitial && !interstitialShown_ && world().ads().isLoaded(interstitial)) {
    interstitialShown_ = true;
    world().ads().show(interstitial);
  }
  world().requestSceneLoad(scene);
}

std::int32_t GameController::earnedGems() const {
  return static_cast<std::int32_t>(roundHalfEven(static_cast<float>(_score) / 100.0f));
}

void GameController::addEarnedGems(const std::int32_t gems) {
  PersistentStore& store = world().store();
  store.setInt(progress::kGems, wrapAdd(store.getInt(progress::kGems), gems));
  gemsAdded = true;
}

void GameController::storeBestScores() {
  PersistentStore& store = world().store();
  if (store.getInt(progress::kExtraScore) < _extraScore) {
    store.setInt(progress::kExtraScore, _extraScore);
  }
  if (store.getInt(progress::kMaxScore) < _score) {
    store.setInt(progress::kMaxScore, _score);
  }
}

void GameController::GameOver() {
  if (gemsAdded) {
    return;
  }
  SpeedGame = 0;
  if (!setActive(EndPopUp, true) ||
      !setText(endExtraScore, "Extra Score: " + std::to_string(_extraScore)) ||
      !setText(endScore, "Score: " + std::to_string(_score)) ||
      !setText(endTotalMobs, "Total Mobs: " + std::to_string(totalMobsKilled))) {
    return;
  }
  const std::int32_t gems = earnedGems();
  if (!setText(addedGems, "Gems: +" + std::to_string(gems))) {
    return;
  }
  // The gems and the best scores are the match's one result: a crash keeps all or none.
  const StoreTransaction results(world().store());
  addEarnedGems(gems);
  noteMatchPaying(world());
  payLevelResults(world(), *this, gems);
  recordMatchEnd(world());
  if (!setText(TotalGemes, std::to_string(world().store().getInt(progress::kGems)))) {
    return;
  }
  storeBestScores();
  interstitial =
      world().ads().create(AdFormat::Interstitial, std::string(settings::kInterstitialAdUnit));
  world().ads().load(interstitial);
}

} // namespace mw
