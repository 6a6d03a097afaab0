/*
 * Works out which level a match plays, from lent levers, the daily match or the stored choice, in
 * that order. levelForMatch() decides for a match about to load, while playedLevel() asks the
 * controller of the running one, so a later change in the store does not alter its answer.
 */
#include "game/match/played_level.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/balance/daily_twists.h"
#include "game/match/game_controller.h"
#include "game/menu/daily_match.h"
#include "game/menu/settings_keys.h"
#include "game_api/replay_shelf.h"

namespace mw {
namespace {

PlayedLevel ofDifficulty(const Difficulty difficulty) {
  return PlayedLevel{difficultyLevel(difficulty), difficulty, std::nullopt};
}

PlayedLevel ofTwist(const std::size_t twist) {
  // Normal is filled in so that code asking for a difficulty finds one; the twist index is what
  // tells a daily match apart.
  return PlayedLevel{dailyTwists()[twist].level, Difficulty::Normal, twist};
}

} // namespace

PlayedLevel recognisedLevel(const LeverValues& changed) {
  // Difficulties are tried first, so levers matching both would count as the difficulty.
  if (const std::optional<Difficulty> difficulty = difficultyOf(changed)) {
    return ofDifficulty(*difficulty);
  }
  if (const std::optional<std::size_t> twist = dailyTwistOf(changed)) {
    return ofTwist(*twist);
  }
  // With no difficulty set, LevelNotice stays hidden and payLevelResults() pays and records
  // nothing.
  return PlayedLevel{BalanceLevel{"", changed, ""}, std::nullopt, std::nullopt};
}

PlayedLevel levelForMatch(World& world) {
  if (const BalanceLevers* const lent = lentBalanceLevers(world)) {
    return recognisedLevel(lent->changed());
  }
  if (const std::optional<std::int32_t> day = replayShelf(world).dailyMatch()) {
    return ofTwist(dailyTwistIndex(*day));
  }
  return ofDifficulty(difficultyChosen(world.store().getInt(settings_key::kDifficulty)));
}

PlayedLevel playedLevel(World& world) {
  const ObjectRef object = world.findWithTag("GameController");
  const GameController* const controller =
      object ? object->getComponent<GameController>() : nullptr;
  return controller != nullptr ? controller->playedLevel() : ofDifficulty(Difficulty::Normal);
}

} // namespace mw
