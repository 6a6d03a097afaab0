#pragma once

#include "game_api/kept_keys.h"

#include <span>

namespace mw {

// Every key the game keeps for its player: their progress, their settings, their records and
// achievements. A key the game comes to keep joins this list, or a backup leaves it behind and
// a restore writes it as 0. What the store keeps of the replays (resumable_match.h) is no part
// of it: a backup carries no replays.
std::span<const KeptKey> keptKeys();

} // namespace mw
