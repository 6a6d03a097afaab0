/*
 * Pins the random generator to exact outputs, so that a seed keeps giving the same sequence, and
 * checks the ranges built on it. The raw draws are compared with fixed values first, then the
 * integer and float ranges are tested for bounds, spread and edge cases. Where a test needs one
 * particular draw, a helper runs the output formula backwards to find a state that yields it.
 */
#include "engine/random.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace mw {
namespace {

// The multiplicative inverse of an odd number modulo 2^64 (Newton's iteration).
std::uint64_t inverseMod64(const std::uint64_t odd) {
  // An odd number is its own inverse modulo 8, so the first guess has 3 correct bits and each
  // round doubles them: 6, 12, 24, 48, 96. For 5, one round gives -115, and 5 * -115 = -575, which
  // is 1 modulo 64. Unsigned wrap-around does the reduction modulo 2^64.
  std::uint64_t x = odd;
  for (int i = 0; i < 6; ++i) {
    x *= 2 - odd * x;
  }
  return x;
}

// A state whose first xoshiro256** draw is exactly the given bits: the output depends only on
// the second word, as rotl(s1 * 5, 7) * 9, which we invert.
Random generatorWhoseFirstDrawIs(const std::uint64_t bits) {
  // The steps are undone last to first: the times 9, then the rotation by 7 to the left, then the
  // times 5. The other three words are arbitrary, but being non-zero they keep the state from
  // being all zeros, which xoshiro can never leave.
  const std::uint64_t rotated = bits * inverseMod64(9);
  const std::uint64_t times5 = (rotated >> 7) | (rotated << 57);
  return Random::fromState({1, times5 * inverseMod64(5), 3, 4});
}

TEST(RandomTest, SplitMix64MatchesPublishedOutputsForSeedZero) {
  std::uint64_t state = 0;
  EXPECT_EQ(splitMix64(state), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(splitMix64(state), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(splitMix64(state), 0x06C45D188009454Fu);
  EXPECT_EQ(splitMix64(state), 0xF88BB8A8724C81ECu);
}

TEST(RandomTest, CoreMatchesReferenceOutputsFromStateOneTwoThreeFour) {
  Random random = Random::fromState({1, 2, 3, 4});
  // By hand: the second word is 2, 2 * 5 = 10, rotated left by 7 is 1280, and times 9 is 11520.
  // The step then turns that word into 0, hence the second draw.
  EXPECT_EQ(random.nextBits(), 11520u);
  EXPECT_EQ(random.nextBits(), 0u);
  EXPECT_EQ(random.nextBits(), 1509978240u);
  EXPECT_EQ(random.nextBits(), 1215971899390074240u);
}

// The state is the first four SplitMix64 outputs for the seed; for seed 0 they are the values
// checked above.
struct SeedCase {
  std::uint64_t seed;
  std::array<std::uint64_t, 4> splitMixState;
  std::array<std::uint64_t, 4> firstDraws;
};

TEST(RandomTest, SeedGivesFixedFirstDrawsThroughSplitMixSeeding) {
  const std::vector<SeedCase> cases = {
      {0,
       {0xE220A8397B1DCDAFu, 0x6E789E6AA1B965F4u, 0x06C45D188009454Fu, 0xF88BB8A8724C81ECu},
       {0x99EC5F36CB75F2B4u, 0xBF6E1F784956452Au, 0x1A5F849D4933E6E0u, 0x6AA594F1262D2D2Cu}},
      {42,
       {0xBDD732262FEB6E95u, 0x28EFE333B266F103u, 0x47526757130F9F52u, 0x581CE1FF0E4AE394u},
       {0x15780B2E0C2EC716u, 0x6104D9866D113A7Eu, 0xAE17533239E499A1u, 0xECB8AD4703B360A1u}},
  };
  for (const SeedCase& c : cases) {
    Random seeded(c.seed);
    // Running both generators side by side tells a fault in the seeding from one in the core,
    // which would fail both.
    Random fromSplitMix = Random::fromState(c.splitMixState);
    for (const std::uint64_t expected : c.firstDraws) {
      EXPECT_EQ(seeded.nextBits(), expected) << "seed " << c.seed;
      EXPECT_EQ(fromSplitMix.nextBits(), expected) << "seed " << c.seed;
    }
  }
}

TEST(RandomTest, ReseedRestartsTheSequence) {
  Random fresh(42);
  std::vector<std::uint64_t> expected;
  for (int i = 0; i < 8; ++i) {
    expected.push_back(fresh.nextBits());
  }
  Random random(7);
  // One draw moves the state on, so reseeding has to replace a used state and not just a new one.
  random.nextBits();
  random.reseed(42);
  for (const std::uint64_t draw : expected) {
    EXPECT_EQ(random.nextBits(), draw);
  }
}

TEST(RandomTest, RangeIntNeverReachesUpperBoundAndHitsEveryValueEvenly) {
  Random random(1);
  constexpr std::int32_t kLow = -3;
  constexpr std::int32_t kHigh = 4;
  constexpr int kDraws = 70000;
  std::array<int, kHigh - kLow> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const std::int32_t value = random.rangeInt(kLow, kHigh);
    ASSERT_GE(value, kLow);
    ASSERT_LT(value, kHigh);
    ++counts[static_cast<std::size_t>(value - kLow)];
  }
  for (const int count : counts) {
    // 70000 draws over 7 values average 10000 each. The margin of 500 is more than five standard
    // deviations, and the fixed seed makes the counts repeatable.
    EXPECT_GT(count, 9500);
    EXPECT_LT(count, 10500);
  }
}

TEST(RandomTest, RangeIntSkipsTheDrawsThatWouldBiasTheRemainder) {
  // 2^64 mod 7 is 2, so draws 0 and 1 are rejected; taking 0 mod 7 would favour the low values.
  Random reference = generatorWhoseFirstDrawIs(0);
  ASSERT_EQ(reference.nextBits(), 0u);
  const std::uint64_t secondDraw = reference.nextBits();
  // The two outcomes must differ for the test to mean anything. The second draw here is 11520, and
  // 11520 % 7 = 5, so skipping the zero gives 15 where accepting it would give 10.
  ASSERT_NE(secondDraw % 7, 0u);
  Random random = generatorWhoseFirstDrawIs(0);
  EXPECT_EQ(random.rangeInt(10, 17), static_cast<std::int32_t>(10 + secondDraw % 7));
}

TEST(RandomTest, RangeIntReturnsLowerBoundWhenRangeIsEmptyOrReversed) {
  Random random(3);
  EXPECT_EQ(random.rangeInt(5, 5), 5);
  EXPECT_EQ(random.rangeInt(5, -3), 5);
  EXPECT_EQ(random.rangeInt(std::numeric_limits<std::int32_t>::max(),
                            std::numeric_limits<std::int32_t>::min()),
            std::numeric_limits<std::int32_t>::max());
}

TEST(RandomTest, RangeIntSpansTheFullInt32RangeWithoutOverflow) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Random random(5);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in an int32.
    const std::int32_t value = random.rangeInt(kMin, kMax);
    EXPECT_LT(value, kMax);
    sawNegative = sawNegative || value < 0;
    sawPositive = sawPositive || value > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
  for (int i = 0; i < 100; ++i) {
    // A range one wide has a single possible value, tried here at both ends of the type.
    EXPECT_EQ(random.rangeInt(kMin, kMin + 1), kMin);
    EXPECT_EQ(random.rangeInt(kMax - 1, kMax), kMax - 1);
  }
}

TEST(RandomTest, UnitFloatUsesTopBitsAndReachesBothEnds) {
  EXPECT_EQ(unitFloatFromBits(0), 0.0f);
  EXPECT_EQ(unitFloatFromBits(~std::uint64_t{0}), 1.0f);
  // Only the top 24 bits count, divided by 2^24 - 1 = 16777215 so that all ones give exactly 1.
  // These 40 low bits are therefore ignored, and bit 40 is the smallest step.
  EXPECT_EQ(unitFloatFromBits(0xFFFFFFFFFFu), 0.0f);
  EXPECT_EQ(unitFloatFromBits(std::uint64_t{1} << 40), 1.0f / 16777215.0f);
  EXPECT_EQ(unitFloatFromBits(std::uint64_t{0x800000} << 40), 8388608.0f / 16777215.0f);
}

// The ends may come reversed or equal: the lowest draw must give a and the highest b, so 5 to -3
// runs downwards.
struct FloatRangeCase {
  float a;
  float b;
};

// -0.7 + (0.2 - -0.7) rounds to just below 0.2, so the top draw must not rely on the formula.
const std::vector<FloatRangeCase> kFloatRanges = {
    {0.0f, 1.0f}, {-0.7f, 0.2f}, {1.1f, 3.3f}, {5.0f, -3.0f}, {2.5f, 2.5f}, {-1e-3f, 1e6f},
};

TEST(RandomTest, RangeFloatGivesExactBoundsForLowestAndHighestDraws) {
  const std::uint64_t kAllOnes = ~std::uint64_t{0};
  // Checks the helper itself first, since the bounds below mean nothing if its draws are not the
  // extremes.
  ASSERT_EQ(generatorWhoseFirstDrawIs(0).nextBits(), 0u);
  ASSERT_EQ(generatorWhoseFirstDrawIs(kAllOnes).nextBits(), kAllOnes);
  for (const FloatRangeCase& c : kFloatRanges) {
    Random lowest = generatorWhoseFirstDrawIs(0);
    Random highest = generatorWhoseFirstDrawIs(kAllOnes);
    EXPECT_EQ(lowest.rangeFloat(c.a, c.b), c.a) << c.a << ".." << c.b;
    EXPECT_EQ(highest.rangeFloat(c.a, c.b), c.b) << c.a << ".." << c.b;
  }
}

TEST(RandomTest, RangeFloatStaysWithinBoundsAndCoversBothHalves) {
  Random random(9);
  for (const FloatRangeCase& c : kFloatRanges) {
    const float low = c.a < c.b ? c.a : c.b;
    const float high = c.a < c.b ? c.b : c.a;
    const float middle = low + (high - low) / 2;
    int below = 0;
    int above = 0;
    for (int i = 0; i < 20000; ++i) {
      const float value = random.rangeFloat(c.a, c.b);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
      below += value < middle ? 1 : 0;
      above += value > middle ? 1 : 0;
    }
    // With equal ends no value lies strictly on either side of the middle, so both counts stay 0.
    // Otherwise about 10000 of the 20000 are expected on each side.
    if (low < high) {
      EXPECT_GT(below, 9000) << c.a << ".." << c.b;
      EXPECT_GT(above, 9000) << c.a << ".." << c.b;
    }
  }
}

} // namespace
} // namespace mw
