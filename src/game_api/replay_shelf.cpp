#include "game_api/replay_shelf.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::string_view kShelfName = "replays";

} // namespace

ReplayShelf& replayShelf(World& world) {
  if (auto* const shelf = dynamic_cast<ReplayShelf*>(world.lent(kShelfName))) {
    return *shelf;
  }
  // Holds nothing, so every world may share it.
  static NoReplayShelf none;
  return none;
}

void lendReplayShelf(World& world, ReplayShelf* const shelf) {
  world.lend(kShelfName, shelf);
}

} // namespace mw
