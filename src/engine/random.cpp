#include "engine/random.h"

namespace mw {
namespace {

constexpr std::uint64_t rotateLeft(const std::uint64_t x, const int k) {
  return (x << k) | (x >> (64 - k));
}

} // namespace

std::uint64_t splitMix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

float unitFloatFromBits(const std::uint64_t bits) {
  // 24 bits are exact in a float; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
  const auto k = static_cast<float>(bits >> 40);
  return k / 16777215.0f;
}

Random::Random(const std::uint64_t seed) {
  reseed(seed);
}

Random Random::fromState(const std::array<std::uint64_t, 4>& state) {
  Random random;
  random.state_ = state;
  return random;
}

void Random::reseed(const std::uint64_t seed) {
  std::uint64_t seedState = seed;
  for (std::uint64_t& word : state_) {
    word = splitMix64(seedState);
  }
}

std::uint64_t Random::nextBits() {
  const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t shifted = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= shifted;
  state_[3] = rotateLeft(state_[3], 45);
  return result;
}

std::int32_t Random::rangeInt(const std::int32_t a, const std::int32_t b) {
  if (b <= a) {
    return a;
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejecting the lowest 2^64 mod span draws leaves a multiple of span, so the remainder is
  // uniform.
  const std::uint64_t rejectBelow = (std::uint64_t{0} - span) % span;
  std::uint64_t draw = nextBits();
  while (draw < rejectBelow) {
    draw = nextBits();
  }
  return static_cast<std::int32_t>(a + static_cast<std::int64_t>(draw % span));
}

float Random::rangeFloat(const float a, const float b) {
  const float u = unitFloatFromBits(nextBits());
  // a + (b - a) can miss b by an ulp, so the top draw returns b itself.
  float result = u == 1.0f ? b : a + (b - a) * u;
  const float low = a < b ? a : b;
  const float high = a < b ? b : a;
  if (!(result >= low)) {
    result = low;
  }
  if (result > high) {
    result = high;
  }
  return result;
}

} // namespace mw
