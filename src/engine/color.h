#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

class Reflection;

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  friend bool operator==(const Color&, const Color&) = default;
};

// Channel by channel, as a tint darkens a picture: white leaves a colour as it is.
Color tinted(Color color, Color tint);

// Colours in scene content and scripts are written "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> colorFromHex(std::string_view text);
std::string hexFromColor(Color color);
// Lists a colour field under `name`, read and written in that notation.
void reflectColor(Reflection& r, std::string_view name, Color& color);

} // namespace mw
