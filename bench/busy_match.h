#pragma once

#include "engine/world.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

namespace mw {

// How a busy match is made up: towers on the first cells, enemies spread along the road and
// projectiles among them.
struct BusyMatchSize {
  std::size_t towers = 30;
  std::size_t enemies = 200;
  std::size_t projectiles = 300;
  // The tier of every tower, 1 to 6; 0 takes the tiers in turn.
  std::size_t towerTier = 0;
};

struct BusyMatch {
  std::vector<ObjectRef> towers;
  std::vector<ObjectRef> enemies;
  std::vector<ObjectRef> projectiles;
};

// Loads the match scene into `world` (whose scenes and assets are the game's), runs its first
// frame and places the crowd straight into it. Nothing when the scene lacks what it needs,
// which is said on `err`.
std::optional<BusyMatch> populateBusyMatch(World& world, const BusyMatchSize& size,
                                           std::ostream& err);

} // namespace mw
