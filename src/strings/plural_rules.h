#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mw {

// The plural categories of the Unicode CLDR; a language uses some of them, always "other".
enum class PluralCategory : std::uint8_t { Zero, One, Two, Few, Many, Other };

std::string_view pluralCategoryName(PluralCategory category);
std::optional<PluralCategory> pluralCategoryNamed(std::string_view name);

// The operands CLDR's rules are written in, read from a number as it is shown: "1.50" has
// i = 1, v = 2 (visible fraction digits), f = 50; "1.2E+07" has e = 7 and i = 12000000.
// Whole parts past 18 digits keep only their last 18, which is all the rules ever look at
// (they take remainders of at most 1000000).
struct PluralOperands {
  std::uint64_t i = 0;
  int v = 0;
  std::uint64_t f = 0;
  int e = 0;
  // Whether the number is a whole one (n has no fraction), which `n = 1` needs beside i.
  bool whole() const { return f == 0; }
};

// Nothing for a text that is no number: an optional '-', digits, an optional '.' and digits,
// an optional exponent "E+07" / "e-3".
std::optional<PluralOperands> pluralOperands(std::string_view number);

// One rule set of CLDR's plurals.xml per shipped language.
enum class PluralRules : std::uint8_t {
  // one: i = 1 and v = 0 (English, German).
  OneWithoutFraction,
  // one: n = 1; many: e = 0 and i != 0 and i % 1000000 = 0 and v = 0 or e != 0..5 (Spanish).
  Spanish,
  // one: i = 0,1; many as Spanish (French, Brazilian Portuguese).
  ZeroOrOneAndMillions,
  // one / few / many by the last digits, other for fractions (Russian).
  EastSlavic,
};

PluralCategory pluralCategory(PluralRules rules, const PluralOperands& number);

} // namespace mw
