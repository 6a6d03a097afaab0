/*
 * Tests the number helpers: rounding, the two float formats, strict parsing, wrapping 32-bit
 * arithmetic, and a text that is remade only when its number changes. Most tests run a table of
 * inputs and exact outputs, picked around ties, limits and signed zero. Where the sign of zero
 * counts, bits or the sign are compared, because 0 and -0 are equal as floats. One test changes
 * the thread's rounding mode and must put it back for those that follow.
 */
#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/number_text.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace mw {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Copies the bytes with memcpy, since reading a float through an integer pointer is undefined
// behaviour in C++.
std::uint32_t bitsOf(const float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

struct FloatToFloat {
  float in;
  float out;
};

TEST(NumberFormatTest, RoundHalfEvenSendsTiesToEvenInEveryRoundingMode) {
  // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4. 8388607.5 is the largest float with a
  // fraction, just under 2^23, and its tie goes up to the even 8388608; larger floats are already
  // whole.
  const std::vector<FloatToFloat> cases = {
      {2.5f, 2.0f},
      {3.5f, 4.0f},
      {-2.5f, -2.0f},
      {0.5f, 0.0f},
      {1.5f, 2.0f},
      {-1.5f, -2.0f},
      {0.49999997f, 0.0f},
      {2.4999998f, 2.0f},
      {2.5000002f, 3.0f},
      {-3.7f, -4.0f},
      {-0.4f, -0.0f},
      {8388606.5f, 8388606.0f},
      {8388607.5f, 8388608.0f},
      {16777216.0f, 16777216.0f},
      {1e30f, 1e30f},
      {kInf, kInf},
      {-kInf, -kInf},
  };
  // The rounding mode outlasts the test, so it is saved here and restored after the loop. The
  // checks between are EXPECTs, which do not leave the function early.
  const int savedMode = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const FloatToFloat& c : cases) {
      EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in << " in mode " << mode;
      // -0.4 has to round to -0, which the comparison above cannot tell from 0.
      EXPECT_EQ(std::signbit(roundHalfEven(c.in)), std::signbit(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isnan(roundHalfEven(kNan)));
  }
  std::fesetround(savedMode);
}

struct FloatToText {
  float in;
  std::string out;
};

TEST(NumberFormatTest, FormatGeneralKeepsSevenDigitsAndSwitchesToExponentOutsideRange) {
  const std::vector<FloatToText> cases = {
      {252.0f, "252"},
      {352.8f, "352.8"},
      {0.1f, "0.1"},
      {493.92f, "493.92"},
      {889.056f, "889.056"},
      {1.0f / 3.0f, "0.3333333"},
      {-2.5f, "-2.5"},
      {1000000.0f, "1000000"},
      {1234567.8f, "1234568"},
      {9999999.0f, "9999999"},
      {-9999999.0f, "-9999999"},
      {-3.0f, "-3"},
      {9999999.5f, "1E+07"},
      {1e7f, "1E+07"},
      {-1e7f, "-1E+07"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1.5e-6f, "1.5E-06"},
      {0.000123456789f, "0.0001234568"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {-0.0f, "0"},
      {0.0f, "0"},
      {kNan, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  // Seven digits are kept, and the exponent form begins at 1E+07 and below 0.0001. The literal
  // 9999999.5f is already 10000000 as a float, because floats of that size are whole numbers.
  // Negative zero prints without its sign.
  for (const FloatToText& c : cases) {
    EXPECT_EQ(formatGeneral(c.in), c.out) << c.in;
  }
}

TEST(NumberFormatTest, FormatGeneralRoundsHalfEvenOnTheExactDecimalExpansion) {
  // 1234567.5 and 1234568.5 are exact ties; the others sit just off a tie at the eighth digit
  // (1.24891149997..., 1.49515450000...), so rounding in two steps or on a cut-off expansion
  // would give the wrong seventh digit.
  const std::vector<FloatToText> cases = {
      {1234567.5f, "1234568"},           {1234568.5f, "1234568"},
      {-1234568.5f, "-1234568"},         {1.2489114999771118f, "1.248911"},
      {1.4951545000076294f, "1.495155"},
  };
  // Rounding 1.24891149997 to eight digits first gives 1.2489115, a false tie that would then go
  // to 1.248912. Cutting 1.49515450000... short makes another false tie and would give 1.495154.
  for (const FloatToText& c : cases) {
    EXPECT_EQ(formatGeneral(c.in), c.out) << c.in;
  }
}

TEST(NumberFormatTest, DisplayRoundShowsTheNearestWholeNumber) {
  const std::vector<FloatToText> cases = {
      {2.5f, "2"},
      {3.5f, "4"},
      {-2.5f, "-2"},
      {-0.4f, "0"},
      {-0.6f, "-1"},
      {0.5f, "0"},
      {32167.92f, "32168"},
      {44.99f, "45"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {12345679.0f, "1.234568E+07"},
  };
  // The number is rounded to a whole one before it is formatted, so 1e7 and above still show an
  // exponent with seven digits, and -0.4 shows as `0` with no minus sign.
  for (const FloatToText& c : cases) {
    EXPECT_EQ(displayRound(c.in), c.out) << c.in;
  }
}

TEST(NumberFormatTest, SnapTwoDecimalsRoundsTheDoubleOfTheFloatHalfEven) {
  // 1.005f is 1.00499999523..., 0.135f is 0.13500000536...: the float decides, not the literal.
  const std::vector<FloatToFloat> cases = {
      {1.005f, 1.0f},   {0.125f, 0.12f}, {0.135f, 0.14f},           {-0.375f, -0.38f},
      {0.375f, 0.38f},  {2.675f, 2.67f}, {1.2345f, 1.23f},          {-7.899f, -7.9f},
      {100.0f, 100.0f}, {0.0f, 0.0f},    {123456.789f, 123456.79f},
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit, 0.12 and
  // 0.38. 2.675f lies slightly below its literal and so gives 2.67.
  for (const FloatToFloat& c : cases) {
    EXPECT_EQ(snapTwoDecimals(c.in), c.out) << c.in;
  }
}

TEST(NumberFormatTest, FormatShortestFloatWritesShortestPlainDecimal) {
  const std::vector<FloatToText> cases = {
      {252.0f, "252"},
      {352.8f, "352.8"},
      {0.1f, "0.1"},
      {-0.5f, "-0.5"},
      {1.0f / 3.0f, "0.33333334"},
      {1e-7f, "0.0000001"},
      {123456789.0f, "123456790"},
      {9999999198822400.0f, "9999999000000000"},
      {1e16f, "1e+16"},
      {1.5e20f, "1.5e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "0." + std::string(44, '0') + "1"},
      // Powers of two where the nearest eight-digit decimal does not read back but the one on
      // the other side does.
      {std::ldexp(1.0f, 87), "1.5474251e+26"},
      {std::ldexp(1.0f, -96), "0." + std::string(28, '0') + "12621775"},
      {-0.0f, "0"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {kNan, "nan"},
  };
  for (const FloatToText& c : cases) {
    EXPECT_EQ(formatShortestFloat(c.in), c.out) << c.in;
  }
}

// The sweep starts at bits 1 because negative zero prints as `0` and would not read back bit for
// bit. It stops before 0x7F800000, the bits of infinity. The step is one less than 2^17, so the
// low mantissa bits change too, with about 64 samples for each exponent.
TEST(NumberFormatTest, FormatShortestFloatReadsBackBitForBitAcrossAllMagnitudes) {
  // A sweep over every exponent and many mantissas, positive and negative.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x1FFFFu) {
    for (const std::uint32_t signBit : {0u, 0x80000000u}) {
      const std::uint32_t pattern = bits | signBit;
      float v = 0;
      std::memcpy(&v, &pattern, sizeof v);
      const std::string text = formatShortestFloat(v);
      float back = 0;
      ASSERT_TRUE(parseFloat(text, back)) << text;
      ASSERT_EQ(bitsOf(back), pattern) << text;
      // The exponent form must appear exactly from 1e16 up. The comparison is made in double
      // because no float equals 1e16: the neighbours are 9999999198822400 and 10000000272564224.
      ASSERT_EQ(text.find('e') == std::string::npos, std::fabs(static_cast<double>(v)) < 1e16)
          << text;
    }
  }
}

struct ParsedFloat {
  std::string text;
  float value;
};

TEST(NumberFormatTest, ParseFloatAcceptsWholeDecimalTexts) {
  const std::vector<ParsedFloat> cases = {
      {"1.5", 1.5f},    {"-0.5", -0.5f},
      {"252", 252.0f},  {"352.8", 352.8f},
      {"1e3", 1000.0f}, {"1.5e+20", 1.5e20f},
      {"1E-05", 1e-5f}, {".5", 0.5f},
      {"2.", 2.0f},     {"007", 7.0f},
      {"-0", -0.0f},    {"inf", kInf},
      {"-inf", -kInf},  {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-50", 0.0f},
  };
  for (const ParsedFloat& c : cases) {
    // The starting value matches no expected result, so a parse that returns true without writing
    // is caught.
    float value = 123.0f;
    ASSERT_TRUE(parseFloat(c.text, value)) << c.text;
    // Bits are compared so that `-0` must come back as negative zero. A number too small for a
    // float, 1e-50, is accepted as 0, whereas one too large is refused.
    EXPECT_EQ(bitsOf(value), bitsOf(c.value)) << c.text;
  }
  float value = 0;
  // NaN is kept out of the table because it has many bit patterns and never equals itself.
  ASSERT_TRUE(parseFloat("nan", value));
  EXPECT_TRUE(std::isnan(value));
}

TEST(NumberFormatTest, ParseFloatRejectsPartialMalformedAndOutOfRangeTexts) {
  const std::vector<std::string> cases = {
      "",         "-",   ".",    "-.",     "1.5x", " 1.5",  "1.5 ",   "+1",
      "1e",       "1e+", "e5",   "1.2.3",  "--1",  "1,5",   "0x10",   "INF",
      "Infinity", "NaN", "-nan", "nan(1)", "1e39", "-1e39", "3.5e38",
  };
  for (const std::string& text : cases) {
    float value = 42.0f;
    EXPECT_FALSE(parseFloat(text, value)) << '"' << text << '"';
    // A refused text must leave the caller's value as it was.
    EXPECT_EQ(value, 42.0f) << '"' << text << '"';
  }
}

TEST(NumberFormatTest, ParseInt32AcceptsTheWholeInt32RangeAndNothingElse) {
  const std::vector<std::pair<std::string, std::int32_t>> valid = {
      {"0", 0},
      {"-0", 0},
      {"680", 680},
      {"-2", -2},
      {"007", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& [text, expected] : valid) {
    std::int32_t value = 99;
    ASSERT_TRUE(parseInt32(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  const std::vector<std::string> invalid = {
      "",
      "-",
      "+1",
      " 1",
      "1 ",
      "1.0",
      "1e3",
      "abc",
      "12a",
      "--1",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
  };
  // The list goes one past each end of the range, and its 20-digit number is too large even for 64
  // bits.
  for (const std::string& text : invalid) {
    std::int32_t value = 99;
    EXPECT_FALSE(parseInt32(text, value)) << '"' << text << '"';
    EXPECT_EQ(value, 99) << '"' << text << '"';
  }
}

struct WrapCase {
  std::int32_t a;
  std::int32_t b;
  std::int32_t sum;
  std::int32_t difference;
  std::int32_t product;
};

TEST(Int32MathTest, WrapArithmeticBehavesLikeTwosComplement) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Being checked at compile time, this also requires `wrapAdd` to stay constexpr.
  static_assert(wrapAdd(kMax, 1) == kMin);
  const std::vector<WrapCase> cases = {
      {-5, 3, -2, -8, -15},
      {kMax, 1, kMin, kMax - 1, kMax},
      {kMin, 1, kMin + 1, kMax, kMin},
      {kMin, -1, kMax, kMin + 1, kMin},
      {65536, 65536, 131072, 0, 0},
      {kMax, kMax, -2, 0, 1},
      {100000, 30000, 130000, 70000, -1294967296},
  };
  // Results keep the low 32 bits: 100000 * 30000 is 3000000000, and less 2^32 that is -1294967296.
  // The product of 65536 with itself is 2^32, which leaves 0.
  for (const WrapCase& c : cases) {
    EXPECT_EQ(wrapAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(wrapSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(wrapMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
}

} // namespace
} // namespace mw

namespace mw {
namespace {

std::string plain(const float v) {
  return formatGeneral(v);
}

// Makes a text that differs from `plain` for the same number, so a result shows which of the two
// made it.
std::string marked(const float v) {
  return "made again: " + formatGeneral(v);
}

TEST(NumberTextTest, ATextIsMadeAgainOnlyWhenItsNumberChanges) {
  NumberText text;
  EXPECT_EQ(text.of(3.0f, plain), "3");
  // The same number: the text made before, whatever would make it now.
  EXPECT_EQ(text.of(3.0f, marked), "3");
  EXPECT_EQ(text.of(2.0f, marked), "made again: 2");
  // The text kept is the one made last, by `marked`; asking with another function does not replace
  // it while the number stays 2.
  EXPECT_EQ(text.of(2.0f, plain), "made again: 2");
  // The same value as a number, other bits: what it prints may differ, so it is made again.
  EXPECT_EQ(text.of(0.0f, plain), formatGeneral(0.0f));
  EXPECT_EQ(text.of(-0.0f, marked), marked(-0.0f));
  NumberText count;
  const auto decimal = [](const std::int32_t n) { return std::to_string(n); };
  const auto other = [](const std::int32_t n) { return "#" + std::to_string(n); };
  // The very first request must make a text even though the number is 0, the value an unused
  // counter might be thought to hold already.
  EXPECT_EQ(count.of(0, decimal), "0");
  EXPECT_EQ(count.of(0, other), "0");
  EXPECT_EQ(count.of(-7, other), "#-7");
}

} // namespace
} // namespace mw
