#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace mw {

// The text shown for a number, made again only when the number changes: the match's
// counters and clocks are written every frame and change a few times a second, and making
// their texts every frame was a few percent of a whole match. Floats count as changed when
// their bits do, so -0 and 0 keep texts of their own.
class NumberText {
public:
  const std::string& of(const std::int32_t value, std::string (*const make)(std::int32_t)) {
    if (!known_ || key_ != static_cast<std::uint32_t>(value)) {
      text_ = make(value);
      key_ = static_cast<std::uint32_t>(value);
      known_ = true;
    }
    return text_;
  }

  const std::string& of(const float value, std::string (*const make)(float)) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    if (!known_ || key_ != bits) {
      text_ = make(value);
      key_ = bits;
      known_ = true;
    }
    return text_;
  }

private:
  bool known_ = false;
  std::uint32_t key_ = 0;
  std::string text_;
};

} // namespace mw
