#pragma once

#include "script/script_paths.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mw {

class World;

// How `get` shows what a path reaches. Line breaks inside a text show as `\n` (and `\r`), so
// that every answer is exactly one line.
std::string printTarget(const PathTarget& target);

// Assigns a value written in a script to what a path reaches: a number, a flag, a text, a
// vector ("1 2" or "1 2 3"), a selector for references, an asset name (or `none`) for assets.
ScriptError assignTarget(World& world, const PathTarget& target, std::string_view value);

// Unsigned 64-bit decimal: digits only, in range.
bool parseUint64(std::string_view text, std::uint64_t& out);

// Whether two printed values are the same: equal texts, or numbers that read as equal.
bool sameValue(std::string_view actual, std::string_view expected);

// Orders two values that both read as numbers: -1, 0 or 1; false when either is not a number
// or when they are unordered (nan), leaving `order` unset.
bool compareNumbers(std::string_view a, std::string_view b, int& order);

} // namespace mw
