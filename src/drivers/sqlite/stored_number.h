#pragma once

#include <cstdint>

namespace mw {

// One value of the progress store: an integer or a float, which a key holds as one or the
// other.
struct StoredNumber {
  enum class Kind { Int, Float };

  Kind kind = Kind::Int;
  std::int32_t intValue = 0;
  float floatValue = 0;

  static StoredNumber ofInt(const std::int32_t value) { return {Kind::Int, value, 0}; }
  static StoredNumber ofFloat(const float value) { return {Kind::Float, 0, value}; }
};

} // namespace mw
