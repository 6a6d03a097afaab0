#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mw {

// How the game turns numbers into text and back. Every result is fixed by the value alone: no
// dependence on the C library's printf, its locale or the floating-point rounding mode, so labels
// and script output read the same on every platform.

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); inf and nan pass through.
float roundHalfEven(float v);

// The general form of a float on labels: at most seven significant digits, no trailing zeros,
// no decimal point for a whole number, "1.234568E+07" / "1E-05" outside [1e-4, 1e7).
std::string formatGeneral(float v);

// What a label shows for a float counter: roundHalfEven, then formatGeneral.
std::string displayRound(float v);

// Rounds to two decimal places, ties to even, working on the double of v.
float snapTwoDecimals(float v);

// The shortest decimal that reads back as the same float; plain notation below 1e16
// ("0.0000001"), "1.5e+20" above; "inf", "-inf", "nan"; negative zero prints "0".
std::string formatShortestFloat(float v);

// Both parsers accept exactly the whole text and nothing else: an optional leading '-', decimal
// digits, and for floats a '.', an exponent, "inf", "-inf" or "nan". Out of range is an error;
// a float too small to represent reads as the nearest float (possibly zero).
bool parseFloat(std::string_view text, float& out);
bool parseInt32(std::string_view text, std::int32_t& out);

} // namespace mw
