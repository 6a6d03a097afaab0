/*
 * Converts colours to and from hex text and offers a colour field to reflection in that form.
 * Parsing takes digits of either case and gives no colour at all if one character is wrong.
 * Writing uses uppercase and includes alpha, so "#ff8000" comes back as "#FF8000FF".
 */
#include "engine/color.h"

#include "engine/reflection.h"

namespace mw {
namespace {

int hexDigit(const char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

Color tinted(const Color color, const Color tint) {
  const auto channel = [](const std::uint8_t a, const std::uint8_t b) {
    // Adding 127 rounds to the nearest value: 100 by 50 gives 5127 / 255 = 20, where plain
    // division would give 19.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
  };
  return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b),
          channel(color.a, tint.a)};
}

std::optional<Color> colorFromHex(const std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    return std::nullopt;
  }
  // Alpha starts at 255 because the short form fills only the first three channels and must come
  // out opaque.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int high = hexDigit(text[1 + 2 * i]);
    const int low = hexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    channels[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string hexFromColor(const Color color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string out = "#";
  for (const std::uint8_t channel : {color.r, color.g, color.b, color.a}) {
    out += kDigits[channel / 16];
    out += kDigits[channel % 16];
  }
  return out;
}

void reflectColor(Reflection& r, const std::string_view name, Color& color) {
  // Both lambdas refer to the caller's colour, so it must be alive whenever they run.
  r.property(
      name, [&color] { return ComputedValue{hexFromColor(color)}; },
      [&color](const ComputedValue& value) {
        const auto* text = std::get_if<std::string>(&value);
        // A value that is not text, or not a valid colour, leaves the field as it was and reports
        // false.
        const std::optional<Color> parsed = text ? colorFromHex(*text) : std::nullopt;
        if (parsed) {
          color = *parsed;
        }
        return parsed.has_value();
      },
      kPublic);
}

} // namespace mw
