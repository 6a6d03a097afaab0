#pragma once

#include <iosfwd>
#include <string_view>

namespace mw {

// The one rule every store keeps for floats: only finite ones are values. SQLite turns NaN into
// NULL and no progress is infinite, so a write of one keeps the previous value, and one found
// in storage (left there by someone else) reads as missing. A double beyond a float's range,
// as SQLite may hand one back, is no value either.
bool isStorableFloat(double value);

// For a store's setFloat: whether `value` may be written under `key`; when not, `warnings`
// hears which key and why.
bool mayStoreFloat(std::string_view key, float value, std::ostream& warnings);

} // namespace mw
