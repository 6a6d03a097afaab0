#pragma once

#include "render/font_widths.h"

#include <string>
#include <string_view>

namespace mw {

struct FittedText {
  // Lines broken with '\n'.
  std::string text;
  float pixelSize;

  friend bool operator==(const FittedText&, const FittedText&) = default;
};

// A text as large as it fits in a box `width` by `height`, never smaller than `smallest` (or
// its own size, if that is smaller already): at each size from its own down, its lines
// broken at spaces where too wide, the first size at which every line fits across and the
// block fits down wins; where the text's own line breaks leave a line too wide, its words
// may flow across them instead. A text's own lines always count as fitting down, so a text
// that fits across as it is keeps its size and lines. One that fits at no size shows as it
// is; the backends then shrink it to the box's width, as they always have.
FittedText fitText(std::string_view text, float pixelSize, float width, float height,
                   float smallest, const FontWidths& font);

// The UTF-8 character starting at `at`, and where the next one starts; a broken sequence reads
// as U+FFFD, one byte long.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

} // namespace mw
