#pragma once

#include <cstdint>

namespace mw {

// Money and counters wrap around like two's-complement instead of overflowing into undefined
// behaviour: the arithmetic runs on uint32_t, and converting back is modular since C++20.

constexpr std::int32_t wrapAdd(const std::int32_t a, const std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapSub(const std::int32_t a, const std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapMul(const std::int32_t a, const std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace mw
