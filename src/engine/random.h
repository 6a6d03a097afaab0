#pragma once

#include <array>
#include <cstdint>

namespace mw {

// One step of splitmix64: advances state and returns the next output.
std::uint64_t splitMix64(std::uint64_t& state);

// Maps the top 24 bits of a draw onto [0, 1] with both ends reachable: 0 gives 0, all ones 1.
float unitFloatFromBits(std::uint64_t bits);

// The game's random generator: xoshiro256** seeded through splitmix64. Everything is integer
// arithmetic written out here, so a seed gives the same draws on every compiler and platform.
class Random {
public:
  explicit Random(std::uint64_t seed = 0);

  // Starts from a raw xoshiro256** state (not all zero), skipping the seeding.
  static Random fromState(const std::array<std::uint64_t, 4>& state);

  void reseed(std::uint64_t seed);
  // Where the generator stands, for a recording to start again from exactly here.
  const std::array<std::uint64_t, 4>& state() const { return state_; }

  std::uint64_t nextBits();

  // Uniform in [a, b), b excluded; a when b <= a.
  std::int32_t rangeInt(std::int32_t a, std::int32_t b);

  // Uniform in [a, b] with both bounds reachable; in [b, a] when b < a. The bounds and their
  // difference must be finite.
  float rangeFloat(float a, float b);

private:
  std::array<std::uint64_t, 4> state_{};
};

} // namespace mw
