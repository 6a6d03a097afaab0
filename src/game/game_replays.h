#pragma once

#include "game_api/replay_game.h"

namespace mw {

// What replays need of this game: its scenes and assets, its match scene, what a match came
// to, its rules' version and the daily seed; and the keys a backup of the player's progress
// carries. The scenes must outlive what is returned.
ReplayGame gameReplays(const SceneCatalog& scenes);

} // namespace mw
