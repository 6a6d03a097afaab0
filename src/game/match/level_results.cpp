/*
 * Writes the level's caption and bonus on the results panel, and pays what the level adds to a
 * finished match. payLevelResults() works from the controller's played level: it raises that
 * level's bests, then adds any bonus to the stored gems, and last looks for the panel to show it
 * on.
 */
#include "game/match/level_results.h"

#include "engine/int32_math.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/match/game_controller.h"
#include "game/menu/difficulty_keys.h"
#include "game/menu/progress_keys.h"

#include <string>

namespace mw {
namespace {

void raiseBest(PersistentStore& store, const std::string_view key, const std::int32_t value) {
  if (store.getInt(key) < value) {
    store.setInt(key, value);
  }
}

} // namespace

void LevelResults::reflect(Reflection& r) {
  r.field("levelText", levelText, kPublic);
  r.field("bonusText", bonusText, kPublic);
}

void LevelResults::start() {
  setText(levelText, playedLevel(world()).level.caption);
}

void LevelResults::showBonus(const std::int32_t gems) {
  if (setText(bonusText, "Difficulty bonus: +" + std::to_string(gems))) {
    bonusText->gameObject().setActive(true);
  }
}

void payLevelResults(World& world, const GameController& controller, const std::int32_t gems) {
  // The twist needs its own test because a daily match carries Normal as its difficulty and would
  // otherwise raise Normal's bests.
  const PlayedLevel& played = controller.playedLevel();
  // A daily match's best is the day's, which its replays keep.
  if (!played.difficulty || played.twist) {
    return;
  }
  const Difficulty difficulty = *played.difficulty;
  PersistentStore& store = world.store();
  const auto level = static_cast<std::size_t>(difficulty);
  raiseBest(store, difficulty_key::kExtraScore[level], controller._extraScore);
  raiseBest(store, difficulty_key::kMaxScore[level], controller.currentScore());
  // Comes after the bests, so Normal keeps its records but pays no bonus.
  if (difficulty == Difficulty::Normal) {
    return;
  }
  const std::int32_t bonus = bonusGems(difficulty, gems);
  // Adds to the stored total, which the callers have already raised by the match's own gems.
  store.setInt(progress::kGems, wrapAdd(store.getInt(progress::kGems), bonus));
  const ObjectRef results = world.findWithTag(kLevelResultsTag);
  // The bonus is already stored here, so a scene without the panel still pays it.
  if (LevelResults* const shown = results ? results->getComponent<LevelResults>() : nullptr) {
    shown->showBonus(bonus);
  }
}

} // namespace mw
