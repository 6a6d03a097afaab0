#include "game/match/played_level.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/match/game_controller.h"
#include "game/menu/settings_keys.h"

namespace mw {
namespace {

PlayedLevel ofDifficulty(const Difficulty difficulty) {
  return PlayedLevel{difficultyLevel(difficulty), difficulty};
}

} // namespace

PlayedLevel recognisedLevel(const LeverValues& changed) {
  if (const std::optional<Difficulty> difficulty = difficultyOf(changed)) {
    return ofDifficulty(*difficulty);
  }
  return PlayedLevel{BalanceLevel{"", changed, ""}, std::nullopt};
}

PlayedLevel levelForMatch(World& world) {
  if (const BalanceLevers* const lent = lentBalanceLevers(world)) {
    return recognisedLevel(lent->changed());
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
