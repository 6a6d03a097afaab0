/*
 * Reads a number from the text it is shown as and picks its plural category. pluralOperands works
 * on the digits rather than on a floating value, because trailing zeros and exponents count in the
 * rules; pluralCategory then applies one language's rule set to the result. The name functions
 * convert between categories and the selector words used in messages.
 */
#include "strings/plural_rules.h"

#include <array>

namespace mw {
namespace {

// Indexed by the enum's value in both directions, so the order must be that of PluralCategory.
constexpr std::array<std::string_view, 6> kNames = {"zero", "one", "two", "few", "many", "other"};
// Small enough that ten times a remainder plus a digit still fits in 64 bits, and a multiple of
// 1000000, so the remainders the rules take are not changed.
constexpr std::uint64_t kKeptWhole = 1000000000000000000ULL;

bool isDigit(const char c) {
  return c >= '0' && c <= '9';
}

// CLDR's "e = 0 and i != 0 and i % 1000000 = 0 and v = 0 or e != 0..5": a million and whole
// millions said with "de", and numbers shown with a large exponent.
bool millions(const PluralOperands& x) {
  return (x.e == 0 && x.i != 0 && x.i % 1000000 == 0 && x.v == 0) || x.e < 0 || x.e > 5;
}

} // namespace

std::string_view pluralCategoryName(const PluralCategory category) {
  return kNames[static_cast<std::size_t>(category)];
}

std::optional<PluralCategory> pluralCategoryNamed(const std::string_view name) {
  for (std::size_t k = 0; k < kNames.size(); ++k) {
    if (kNames[k] == name) {
      return static_cast<PluralCategory>(k);
    }
  }
  return std::nullopt;
}

std::optional<PluralOperands> pluralOperands(const std::string_view number) {
  std::size_t at = 0;
  if (at < number.size() && number[at] == '-') {
    ++at;
  }
  // The digits as written, the point dropped: the exponent moves the point through them.
  std::string_view whole;
  std::string_view fraction;
  const std::size_t wholeStart = at;
  while (at < number.size() && isDigit(number[at])) {
    ++at;
  }
  whole = number.substr(wholeStart, at - wholeStart);
  if (whole.empty()) {
    return std::nullopt;
  }
  if (at < number.size() && number[at] == '.') {
    const std::size_t fractionStart = ++at;
    while (at < number.size() && isDigit(number[at])) {
      ++at;
    }
    fraction = number.substr(fractionStart, at - fractionStart);
    if (fraction.empty()) {
      return std::nullopt;
    }
  }
  int exponent = 0;
  if (at < number.size() && (number[at] == 'E' || number[at] == 'e')) {
    ++at;
    bool negative = false;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
      negative = number[at] == '-';
      ++at;
    }
    const std::size_t exponentStart = at;
    // Reading stops once the exponent reaches 1000, so at most 9999 gets through; digits left over
    // make the text fail the end check below. This bounds the loop that pads with zeros.
    while (at < number.size() && isDigit(number[at]) && exponent < 1000) {
      exponent = exponent * 10 + (number[at] - '0');
      ++at;
    }
    if (at == exponentStart) {
      return std::nullopt;
    }
    exponent = negative ? -exponent : exponent;
  }
  if (at != number.size()) {
    return std::nullopt;
  }
  PluralOperands x;
  x.e = exponent;
  // The digits after the exponent moved the point: those left of it are i, the rest f.
  const long long pointAt = static_cast<long long>(whole.size()) + exponent;
  const long long digitCount = static_cast<long long>(whole.size() + fraction.size());
  // "1.2E+07" has pointAt 8 and two digits, so six zeros are appended and i is 12000000. "1.5E-03"
  // has pointAt -2: both digits go to f, and the step after the loop raises v from 2 to 4, as in
  // 0.0015.
  for (long long k = 0; k < std::max(pointAt, digitCount); ++k) {
    const char c = k < static_cast<long long>(whole.size()) ? whole[static_cast<std::size_t>(k)]
                   : k < digitCount ? fraction[static_cast<std::size_t>(k) - whole.size()]
                                    : '0';
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (k < pointAt) {
      x.i = (x.i * 10 + digit) % kKeptWhole;
    } else {
      x.f = (x.f * 10 + digit) % kKeptWhole;
      ++x.v;
    }
  }
  // A negative exponent pushes the point left of the first digit: leading zeros of f.
  if (pointAt < 0) {
    x.v += static_cast<int>(-pointAt);
  }
  return x;
}

PluralCategory pluralCategory(const PluralRules rules, const PluralOperands& x) {
  switch (rules) {
  case PluralRules::OneWithoutFraction:
    return x.i == 1 && x.v == 0 ? PluralCategory::One : PluralCategory::Other;
  case PluralRules::Spanish:
    // Unlike under OneWithoutFraction, "1.0" is one here, since its fraction is zero.
    if (x.i == 1 && x.whole()) {
      return PluralCategory::One;
    }
    return millions(x) ? PluralCategory::Many : PluralCategory::Other;
  case PluralRules::ZeroOrOneAndMillions:
    if (x.i <= 1) {
      return PluralCategory::One;
    }
    return millions(x) ? PluralCategory::Many : PluralCategory::Other;
  case PluralRules::EastSlavic: {
    if (x.v != 0) {
      return PluralCategory::Other;
    }
    const std::uint64_t last = x.i % 10;
    const std::uint64_t lastTwo = x.i % 100;
    // The last two digits rule out the teens: 21 is one and 22 few, but 11 and 12 are many, and so
    // is 112.
    if (last == 1 && lastTwo != 11) {
      return PluralCategory::One;
    }
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
      return PluralCategory::Few;
    }
    return PluralCategory::Many;
  }
  }
  return PluralCategory::Other;
}

} // namespace mw
