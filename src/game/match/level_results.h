#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

#include <cstdint>

namespace mw {

class GameController;

// The tag of the object that carries the LevelResults.
inline constexpr std::string_view kLevelResultsTag = "LevelResults";

// What the game-over panel says of the level played, on labels of its own beside the panel's
// own: the level, and the gems a harder level pays beyond those of the score (its label shows
// once they are paid).
class LevelResults final : public ComponentOf<LevelResults> {
public:
  static constexpr std::string_view kTypeName = "LevelResults";

  void reflect(Reflection& r) override;
  void start() override;

  // "Difficulty bonus: +12" on a level that pays one.
  void showBonus(std::int32_t gems);

  ComponentRef<Label> levelText;
  ComponentRef<Label> bonusText;
};

// What the level adds to a match's results, called inside the transaction that pays the match's
// `gems` (game over, leaving the extra wave): a harder level's bonus gems join them, and the
// level's own best scores rise. A match of levers that are no level, or a daily match, keeps no
// best of a level.
void payLevelResults(World& world, const GameController& controller, std::int32_t gems);

} // namespace mw
