#pragma once

#include "engine/persistent_store.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace mw {

// What the card that asks before a restore says of a key.
enum class KeptMeaning { Other, Gems, BestScore, UpgradeBought };

// A key the game keeps for its player, as a backup of their progress carries it: its type and
// the values the game itself ever writes there (inclusive; a float must be finite too), which
// is all a backup may hold for it.
struct KeptKey {
  std::string_view name;
  StoredValue::Kind kind = StoredValue::Kind::Int;
  double least = 0;
  double most = std::numeric_limits<std::int32_t>::max();
  KeptMeaning meaning = KeptMeaning::Other;
};

inline constexpr double kLargestFloat = std::numeric_limits<float>::max();

} // namespace mw
