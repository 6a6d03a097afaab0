#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// One value of the progress store as the browser keeps it: text under a text key. The kind
// travels with the value, so that a key written as an integer reads as 0 through getFloat, as
// in the desktop store. Floats are kept as their bits, so every finite float, -0 included,
// reads back exactly.
struct StoredValue {
  enum class Kind { Int, Float };

  Kind kind = Kind::Int;
  std::int32_t intValue = 0;
  float floatValue = 0;
};

// "i:-12" for integers, "f:3dcccccd" (the bits in hex) for floats.
std::string encodeStoredInt(std::int32_t value);
std::string encodeStoredFloat(float value);

// Nothing for text that is not exactly one of the forms above, or that holds a NaN or an
// infinity, which the store never writes: such a value reads as missing.
std::optional<StoredValue> decodeStoredValue(std::string_view text);

// The key under which the browser keeps a progress key, apart from anything else the site
// keeps there.
std::string storageKeyFor(std::string_view key);

} // namespace mw
