/*
 * Turns progress values into tagged text and back. decodeStoredValue() picks its path by the
 * prefix the encoders wrote and answers malformed text with nothing. Hex digits are lowercase both
 * ways, so an uppercase one is refused.
 */
#include "drivers/web/stored_value.h"

#include "engine/number_format.h"
#include "engine/storable_float.h"

#include <cstring>

namespace mw {
namespace {

constexpr std::string_view kIntPrefix = "i:";
constexpr std::string_view kFloatPrefix = "f:";
constexpr std::string_view kKeyPrefix = "mergewave.";
constexpr std::size_t kFloatHexDigits = 8;

int hexDigit(const char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

} // namespace

std::string encodeStoredInt(const std::int32_t value) {
  return std::string(kIntPrefix) + std::to_string(value);
}

std::string encodeStoredFloat(const float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::string text(kFloatPrefix);
  // Highest four bits first, the order in which the decoder shifts them back in: 0.5f, bits
  // 0x3f000000, becomes "f:3f000000".
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += "0123456789abcdef"[(bits >> shift) & 0xfu];
  }
  return text;
}

std::optional<StoredValue> decodeStoredValue(const std::string_view text) {
  StoredValue value;
  if (text.substr(0, kIntPrefix.size()) == kIntPrefix) {
    value.kind = StoredValue::Kind::Int;
    if (!parseInt32(text.substr(kIntPrefix.size()), value.intValue)) {
      return std::nullopt;
    }
    return value;
  }
  // The exact length means eight digits fill the 32 bits and none is shifted out. Text shorter
  // than the prefix is fine, as substr() gives what there is.
  if (text.substr(0, kFloatPrefix.size()) != kFloatPrefix ||
      text.size() != kFloatPrefix.size() + kFloatHexDigits) {
    return std::nullopt;
  }
  std::uint32_t bits = 0;
  for (const char c : text.substr(kFloatPrefix.size())) {
    const int digit = hexDigit(c);
    if (digit < 0) {
      return std::nullopt;
    }
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  value.kind = StoredValue::Kind::Float;
  std::memcpy(&value.floatValue, &bits, sizeof bits);
  // Eight good digits can still spell infinity, as 7f800000 does.
  if (!isStorableFloat(value.floatValue)) {
    return std::nullopt;
  }
  return value;
}

std::string storageKeyFor(const std::string_view key) {
  return std::string(kKeyPrefix) + std::string(key);
}

} // namespace mw
