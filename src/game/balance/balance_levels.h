#pragma once

#include "game_api/balance_levers.h"

#include <vector>

namespace mw {

// The named sets of lever values this build knows. A replay played with one of them verifies
// as one of Normal does; any other set of changed levers could make any score. Only Normal so
// far; difficulty levels join it here.
std::vector<BalanceLevel> knownBalanceLevels();

} // namespace mw
