#pragma once

#include <cstdint>

namespace mw {

// What a match came to: what a replay records, and what watching it again must give.
struct MatchFigures {
  std::int32_t score = 0;
  // The wave reached.
  std::int32_t waves = 0;
  // The gems the match earned.
  std::int32_t gems = 0;

  bool operator==(const MatchFigures&) const = default;
};

} // namespace mw
