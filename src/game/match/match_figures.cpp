/*
 * Finds the controller by its tag and copies three figures from it; a missing object or component
 * gives a default result instead.
 */
#include "game/match/match_figures.h"

#include "engine/world.h"
#include "game/match/game_controller.h"

namespace mw {

MatchFigures readMatchFigures(World& world) {
  const ObjectRef object = world.findWithTag("GameController");
  const GameController* const controller =
      object ? object->getComponent<GameController>() : nullptr;
  if (controller == nullptr) {
    return {};
  }
  return {controller->currentScore(), controller->WaveIndex, controller->gemsEarned()};
}

} // namespace mw
