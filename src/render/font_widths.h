#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mw {

struct GlyphAdvance {
  char32_t codePoint;
  std::uint16_t advance;
};

// How wide a font's characters are, in its own units, for laying texts out without the font:
// the renderer fits texts to their boxes with these on every backend, and each backend then
// draws the lines it was given. Kerning is left out, so a line measures a little wider than it
// shows: fitted text never spills.
struct FontWidths {
  int unitsPerEm;
  int ascender;
  int descender;
  int lineGap;
  // By code point.
  std::span<const GlyphAdvance> advances;

  // Characters the table lacks count as wide as an "M".
  float lineWidth(std::string_view utf8Line, float pixelSize) const;
  // From one line's top to the next's.
  float lineHeight(float pixelSize) const;
};

const FontWidths& dejaVuSansWidths();

} // namespace mw
