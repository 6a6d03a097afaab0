/*
 * Maps a scene index to its builder; any other index builds nothing and reports no error.
 */
#include "game/game_scenes.h"

namespace mw {

void GameScenes::build(World& world, const int index) const {
  if (index == kMainMenuScene) {
    buildMainMenuScene(world);
  } else if (index == kMatchScene) {
    buildMatchScene(world);
  }
}

} // namespace mw
