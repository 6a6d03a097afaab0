#pragma once

#include "game_api/replay_game.h"
#include "replay/replay.h"

#include <optional>

namespace mw {

// The level a replay was played on, as this game knows its levels: Normal for a replay of no
// levers (a daily match recorded before the days had twists is one); for a daily match, its
// day's twist; for any other, the level of `game.levels` whose levers it holds. Either named as
// the replay names it, when it names one. Nothing for levers, or a name, that this game knows no
// level of there: they could make any score.
std::optional<BalanceLevel> recordedLevel(const ReplayGame& game, const ReplayStart& start);

} // namespace mw
