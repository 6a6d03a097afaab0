/*
 * Steps the stored difficulty round and shows it with its best score. The store is the only state:
 * NextLevel() writes the new choice there and show() reads it back, so the write has to come
 * first. levelForMatch() reads the same key when a match loads.
 */
#include "game/menu/difficulty_choice.h"

#include "engine/audio.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/balance/balance_levels.h"
#include "game/menu/difficulty_keys.h"
#include "game/menu/settings_keys.h"

#include <string>

namespace mw {

void DifficultyChoice::reflect(Reflection& r) {
  r.field("levelText", levelText, kPublic);
  r.field("bestText", bestText, kPublic);
  r.operation(
      "NextLevel", [this] { NextLevel(); }, kPublic);
}

void DifficultyChoice::start() {
  show();
}

void DifficultyChoice::NextLevel() {
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
  PersistentStore& store = world().store();
  // Read through difficultyChosen(), so a key never written steps on from Normal.
  const auto now =
      static_cast<std::int32_t>(difficultyChosen(store.getInt(settings_key::kDifficulty)));
  // With three levels, Expert at 2 gives (2 + 1) % 3 = 0, which is Normal.
  store.setInt(settings_key::kDifficulty, (now + 1) % static_cast<std::int32_t>(kDifficultyCount));
  show();
}

void DifficultyChoice::show() {
  PersistentStore& store = world().store();
  const Difficulty chosen = difficultyChosen(store.getInt(settings_key::kDifficulty));
  setText(levelText, difficultyLevel(chosen).name);
  // The chosen level's own best, which payLevelResults() raises, not the best over all matches.
  setText(bestText, "Best: " + std::to_string(store.getInt(
                                   difficulty_key::kMaxScore[static_cast<std::size_t>(chosen)])));
}

} // namespace mw
