#pragma once

#include "game_api/replay_shelf.h"

namespace mw {

class World;

// What the match in `world` has come to so far: its score, the wave reached and the gems it
// earned (none until game over, or leaving past the last wave, pays them). All zero outside a
// match.
MatchFigures readMatchFigures(World& world);

} // namespace mw
