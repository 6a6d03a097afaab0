#include "game/balance/balance_levels.h"

namespace mw {

std::vector<BalanceLevel> knownBalanceLevels() {
  return {BalanceLevel{"Normal", {}}};
}

} // namespace mw
