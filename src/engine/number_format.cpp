#include "engine/number_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace mw {
namespace {

// A positive value as d.ddd... x 10^exponent; digits has no leading or trailing zeros.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

std::uint32_t floatBits(const float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Multiplies a little-endian base-1e9 number by factor (at most about 1.8e10).
void multiplyLimbs(std::vector<std::uint32_t>& limbs, const std::uint64_t factor) {
  constexpr std::uint64_t kLimbBase = 1000000000;
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = limb * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0) {
    limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

// The exact decimal expansion of a finite, non-zero |v|. A float is m x 2^q with m < 2^24 and
// q >= -149, so m x 5^-q has at most 112 digits: a few big-number steps, no printf involved.
Decimal exactDecimal(const float v) {
  const std::uint32_t bits = floatBits(v);
  const std::uint32_t exponentField = (bits >> 23) & 0xFFu;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const std::uint32_t mantissa = exponentField == 0 ? fraction : (fraction | 0x800000u);
  int binaryExponent = exponentField == 0 ? -149 : static_cast<int>(exponentField) - 150;

  std::vector<std::uint32_t> limbs{mantissa};
  int decimalShift = 0;
  if (binaryExponent >= 0) {
    for (; binaryExponent > 0; binaryExponent -= 29) {
      const int step = binaryExponent < 29 ? binaryExponent : 29;
      multiplyLimbs(limbs, std::uint64_t{1} << step);
    }
  } else {
    // m x 2^q = m x 5^-q x 10^q.
    decimalShift = binaryExponent;
    for (int remaining = -binaryExponent; remaining > 0; remaining -= 13) {
      const int step = remaining < 13 ? remaining : 13;
      std::uint64_t factor = 1;
      for (int i = 0; i < step; ++i) {
        factor *= 5;
      }
      multiplyLimbs(limbs, factor);
    }
  }

  Decimal result;
  result.digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    result.digits.append(9 - part.size(), '0');
    result.digits += part;
  }
  result.exponent = static_cast<int>(result.digits.size()) - 1 + decimalShift;
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

enum class Rounding { NearestEven, TowardZero, AwayFromZero };

// Keeps at most count significant digits.
Decimal roundDigits(const Decimal& value, const std::size_t count, const Rounding rounding) {
  if (value.digits.size() <= count) {
    return value;
  }
  Decimal result{value.digits.substr(0, count), value.exponent};
  bool up = rounding == Rounding::AwayFromZero;
  if (rounding == Rounding::NearestEven) {
    const char next = value.digits[count];
    // Trailing zeros are stripped, so anything after a '5' makes it more than half.
    const bool exactHalf = next == '5' && value.digits.size() == count + 1;
    const bool lastOdd = ((result.digits.back() - '0') & 1) != 0;
    up = next > '5' || (next == '5' && !exactHalf) || (exactHalf && lastOdd);
  }
  if (up) {
    std::size_t i = count;
    while (i > 0 && result.digits[i - 1] == '9') {
      result.digits[--i] = '0';
    }
    if (i == 0) {
      result.digits.insert(result.digits.begin(), '1');
      result.digits.pop_back();
      ++result.exponent;
    } else {
      ++result.digits[i - 1];
    }
  }
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

std::string layoutPlain(const Decimal& value) {
  const int digitCount = static_cast<int>(value.digits.size());
  if (value.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-value.exponent - 1), '0') + value.digits;
  }
  if (value.exponent >= digitCount - 1) {
    return value.digits +
           std::string(static_cast<std::size_t>(value.exponent - digitCount + 1), '0');
  }
  const auto pointAt = static_cast<std::size_t>(value.exponent + 1);
  return value.digits.substr(0, pointAt) + "." + value.digits.substr(pointAt);
}

// d[.ddd], the marker, a sign and at least two exponent digits, as printf's %e writes it.
std::string layoutExponent(const Decimal& value, const char marker) {
  std::string text(1, value.digits[0]);
  if (value.digits.size() > 1) {
    text += "." + value.digits.substr(1);
  }
  text += marker;
  text += value.exponent < 0 ? '-' : '+';
  const int magnitude = value.exponent < 0 ? -value.exponent : value.exponent;
  if (magnitude < 10) {
    text += '0';
  }
  return text + std::to_string(magnitude);
}

bool readsBackAs(const Decimal& candidate, const bool negative, const float v) {
  std::string text = negative ? "-" : "";
  text += layoutExponent(candidate, 'e');
  return floatBits(std::strtof(text.c_str(), nullptr)) == floatBits(v);
}

// The same rule as roundHalfEven, on doubles below 2^52.
double roundHalfEvenDouble(const double v) {
  if (!(std::fabs(v) < 4503599627370496.0)) {
    return v;
  }
  const double truncated = static_cast<double>(static_cast<std::int64_t>(v));
  const double floor = truncated > v ? truncated - 1.0 : truncated;
  const double fraction = v - floor;
  const bool floorOdd = (static_cast<std::int64_t>(floor) & 1) != 0;
  const bool up = fraction > 0.5 || (fraction == 0.5 && floorOdd);
  return std::copysign(up ? floor + 1.0 : floor, v);
}

bool isDigit(const char c) {
  return c >= '0' && c <= '9';
}

// [-] digits [. digits] [(e|E) [+|-] digits], with at least one mantissa digit.
bool isDecimalFloatText(const std::string_view text) {
  std::size_t i = 0;
  const auto skipDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
    }
    return i - start;
  };
  if (i < text.size() && text[i] == '-') {
    ++i;
  }
  std::size_t mantissaDigits = skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += skipDigits();
  }
  if (mantissaDigits == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    if (skipDigits() == 0) {
      return false;
    }
  }
  return i == text.size();
}

} // namespace

float roundHalfEven(const float v) {
  // From 2^23 on every float is whole; this also lets inf and nan through.
  if (!(std::fabs(v) < 8388608.0f)) {
    return v;
  }
  const float truncated = static_cast<float>(static_cast<std::int32_t>(v));
  const float floor = truncated > v ? truncated - 1.0f : truncated;
  // Exact: the fractional part of a float is itself a float.
  const float fraction = v - floor;
  const bool floorOdd = (static_cast<std::int32_t>(floor) & 1) != 0;
  const bool up = fraction > 0.5f || (fraction == 0.5f && floorOdd);
  return std::copysign(up ? floor + 1.0f : floor, v);
}

std::string formatGeneral(const float v) {
  if (std::isnan(v)) {
    return "NaN";
  }
  if (std::isinf(v)) {
    return v < 0 ? "-Infinity" : "Infinity";
  }
  if (v == 0.0f) {
    return "0";
  }
  // Counters on labels are mostly whole: below 10^7 all their digits are significant ones.
  if (std::fabs(v) < 1e7f && roundHalfEven(v) == v) {
    return std::to_string(static_cast<std::int32_t>(v));
  }
  const Decimal rounded = roundDigits(exactDecimal(v), 7, Rounding::NearestEven);
  const std::string sign = v < 0 ? "-" : "";
  if (rounded.exponent > -5 && rounded.exponent < 7) {
    return sign + layoutPlain(rounded);
  }
  return sign + layoutExponent(rounded, 'E');
}

std::string displayRound(const float v) {
  return formatGeneral(roundHalfEven(v));
}

float snapTwoDecimals(const float v) {
  // A float times 100 needs at most 31 bits, so the product is exact in double.
  const double hundredths = roundHalfEvenDouble(static_cast<double>(v) * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

std::string formatShortestFloat(const float v) {
  if (std::isnan(v)) {
    return "nan";
  }
  if (std::isinf(v)) {
    return v < 0 ? "-inf" : "inf";
  }
  if (v == 0.0f) {
    return "0";
  }
  const bool negative = v < 0;
  const Decimal exact = exactDecimal(v);
  Decimal shortest = exact;
  // Nine digits always read back. Just above a power of two the interval that reads back is
  // lopsided, so the neighbour on the far side can succeed where the nearest fails.
  for (std::size_t count = 1; count <= 9; ++count) {
    const Decimal nearest = roundDigits(exact, count, Rounding::NearestEven);
    if (readsBackAs(nearest, negative, v)) {
      shortest = nearest;
      break;
    }
    const Decimal down = roundDigits(exact, count, Rounding::TowardZero);
    const Decimal other = down.digits == nearest.digits && down.exponent == nearest.exponent
                              ? roundDigits(exact, count, Rounding::AwayFromZero)
                              : down;
    if (readsBackAs(other, negative, v)) {
      shortest = other;
      break;
    }
  }
  const std::string sign = negative ? "-" : "";
  if (static_cast<double>(std::fabs(v)) < 1e16) {
    return sign + layoutPlain(shortest);
  }
  return sign + layoutExponent(shortest, 'e');
}

bool parseFloat(const std::string_view text, float& out) {
  if (text == "inf" || text == "-inf") {
    out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                         : std::numeric_limits<float>::infinity();
    return true;
  }
  if (text == "nan") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (!isDecimalFloatText(text)) {
    return false;
  }
  // The text is checked above, so strtof sees only plain decimal; it rounds correctly on the C
  // libraries we ship with. It does honour LC_NUMERIC, which the game never changes.
  const std::string copy(text);
  const float value = std::strtof(copy.c_str(), nullptr);
  if (std::isinf(value)) {
    return false;
  }
  out = value;
  return true;
}

bool parseInt32(const std::string_view text, std::int32_t& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    ++i;
  }
  if (i == text.size()) {
    return false;
  }
  const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) {
      return false;
    }
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) {
      return false;
    }
  }
  out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

} // namespace mw
