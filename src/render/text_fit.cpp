/*
 * Finds the size and line breaks at which a text fits its box, by trying sizes downwards and
 * wrapping at each. Widths come from summing glyph advances over code points decoded from UTF-8.
 * The trials share one list of wrapped lines, cleared as each starts, so what the successful trial
 * leaves there is the answer.
 */
#include "render/text_fit.h"

#include <algorithm>
#include <vector>

namespace mw {
namespace {

// Sizes are tried this much smaller each time: finer than anyone sees, few enough to be quick.
constexpr float kSizeStep = 0.97f;

// A break at the very end yields a last empty line, and an empty text one empty line. The views
// point into the caller's text.
std::vector<std::string_view> splitLines(const std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) {
      return lines;
    }
    start = end + 1;
  }
}

// Greedy: as many words on each line as fit; false when a word alone is too wide.
bool wrapLine(const std::string_view line, const float size, const float width,
              const FontWidths& font, std::vector<std::string>& out) {
  if (font.lineWidth(line, size) <= width) {
    out.emplace_back(line);
    return true;
  }
  std::string current;
  bool fits = true;
  std::size_t start = 0;
  while (start <= line.size()) {
    // Without the min, a last word would give npos, and space + 1 would wrap to 0 and start the
    // line over.
    const std::size_t space = std::min(line.find(' ', start), line.size());
    const std::string_view word = line.substr(start, space - start);
    const std::string tried =
        current.empty() ? std::string(word) : current + " " + std::string(word);
    // A word that opens a line is taken however wide, so no empty line lands before it.
    if (current.empty() || font.lineWidth(tried, size) <= width) {
      current = tried;
    } else {
      out.push_back(current);
      current = std::string(word);
    }
    fits = fits && font.lineWidth(word, size) <= width;
    start = space + 1;
  }
  out.push_back(current);
  return fits;
}

} // namespace

char32_t nextCodePoint(const std::string_view text, std::size_t& at) {
  const auto byte = [&text](const std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // Keeps the lead byte's 5, 4 or 3 payload bits for lengths 2, 3 and 4: C3 A9 gives 3, then (3 <<
  // 6) | 0x29 = 0xE9.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(at + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Only one byte on, so the byte that broke the sequence is read again as a possible start.
      ++at;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return c;
}

float FontWidths::lineWidth(const std::string_view utf8Line, const float pixelSize) const {
  const auto advanceOf = [this](const char32_t c) {
    // A binary search, so advances must be sorted by code point; a character not found counts as a
    // full em.
    const auto found = std::lower_bound(
        advances.begin(), advances.end(), c,
        [](const GlyphAdvance& glyph, const char32_t wanted) { return glyph.codePoint < wanted; });
    if (found != advances.end() && found->codePoint == c) {
      return static_cast<int>(found->advance);
    }
    return unitsPerEm;
  };
  long units = 0;
  for (std::size_t at = 0; at < utf8Line.size();) {
    units += advanceOf(nextCodePoint(utf8Line, at));
  }
  return static_cast<float>(units) * pixelSize / static_cast<float>(unitsPerEm);
}

float FontWidths::lineHeight(const float pixelSize) const {
  return static_cast<float>(ascender + descender + lineGap) * pixelSize /
         static_cast<float>(unitsPerEm);
}

FittedText fitText(const std::string_view text, const float pixelSize, const float width,
                   const float height, const float smallest, const FontWidths& font) {
  FittedText asItIs{std::string(text), pixelSize};
  if (!(width > 0) || !(pixelSize > 0)) {
    return asItIs;
  }
  const std::vector<std::string_view> lines = splitLines(text);
  // The same words with the text's own breaks as spaces, for when keeping them fits nowhere.
  std::string joined(text);
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  const std::vector<std::string_view> asOne{joined};
  const float least = std::min(smallest, pixelSize);
  std::vector<std::string> wrapped;
  const auto fits = [&](const std::vector<std::string_view>& given, const float size) {
    wrapped.clear();
    bool across = true;
    for (const std::string_view line : given) {
      across = wrapLine(line, size, width, font, wrapped) && across;
    }
    // Each given line yields at least one, so for the text's own lines an equal count means none
    // was broken, and height is not checked. Joined text wrapping to that same count passes too.
    return across && (wrapped.size() == lines.size() ||
                      static_cast<float>(wrapped.size()) * font.lineHeight(size) <= height);
  };
  // From 20 the sizes run 20, 19.4, 18.818 and so on; the max makes the last trial land exactly on
  // `least`.
  for (float size = pixelSize;; size = std::max(size * kSizeStep, least)) {
    // The second trial overwrites `wrapped`, so it may run only once the first has failed.
    if (fits(lines, size) || (lines.size() > 1 && fits(asOne, size))) {
      std::string shown;
      for (std::size_t k = 0; k < wrapped.size(); ++k) {
        shown += (k == 0 ? "" : "\n") + wrapped[k];
      }
      return {shown, size};
    }
    if (size <= least) {
      return asItIs;
    }
  }
}

} // namespace mw
