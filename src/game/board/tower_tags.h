#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mw {

inline constexpr std::string_view kTowerTagPrefix = "Tower";

// n when `tag` is exactly "Tower" followed by n in plain decimal (no sign, no leading zero)
// with n from 1 to `highest`; the same answer as comparing the tag with each such text.
constexpr std::optional<std::int32_t> towerTagNumber(const std::string_view tag,
                                                     const std::int32_t highest) {
  // Asked for every tower on the board every frame: the length first, and the prefix a
  // character at a time rather than through a library compare.
  constexpr std::size_t kMostDigits = 3;
  if (tag.size() <= kTowerTagPrefix.size() || tag.size() > kTowerTagPrefix.size() + kMostDigits) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kTowerTagPrefix.size(); ++i) {
    if (tag[i] != kTowerTagPrefix[i]) {
      return std::nullopt;
    }
  }
  const std::string_view digits = tag.substr(kTowerTagPrefix.size());
  if (digits.front() == '0') {
    return std::nullopt;
  }
  std::int32_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    n = n * 10 + (c - '0');
  }
  return n <= highest ? std::optional<std::int32_t>(n) : std::nullopt;
}

} // namespace mw
