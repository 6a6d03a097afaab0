#pragma once

#include "engine/persistent_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// A value of the progress store as the browser keeps it: text under a text key. The kind
// travels with the value, so that a key written as an integer reads as 0 through getFloat, as
// in the desktop store. Floats are kept as their bits, so every finite float, -0 included,
// reads back exactly.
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
