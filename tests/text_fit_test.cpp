/*
 * Checks how a text is fitted into a box, and that the width table used for this agrees with the
 * font the desktop draws with. The fitting tests derive their box sizes from the same table, so
 * they hold for the font's real proportions instead of guessed pixels. The last two tests open the
 * real font file and compare its glyphs with the table and with the shipped texts.
 */
#include "drivers/sdl/sdl_text.h"
#include "render/font_widths.h"
#include "render/text_fit.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace mw {
namespace {

const FontWidths& font() {
  return dejaVuSansWidths();
}

// The box is only 10 high, well under a 40-pixel line, yet nothing changes: a text whose width
// fits is not shrunk for its height. The extra pixel of width keeps rounding from deciding the
// result.
TEST(TextFitTest, ATextThatFitsKeepsItsSizeAndLines) {
  const float width = font().lineWidth("Score: 120", 40) + 1;
  EXPECT_EQ(fitText("Score: 120", 40, width, 10, 20, font()), (FittedText{"Score: 120", 40}));
  EXPECT_EQ(fitText("Two\nlines", 40, 400, 10, 20, font()), (FittedText{"Two\nlines", 40}));
}

// The width holds "Next income in:" at size 40 but not the whole text. With room for two lines the
// text breaks at its last space and keeps its size; with room for one it stays whole and shrinks
// to between 20 and 40.
TEST(TextFitTest, ATooWideTextWrapsWhereTheBoxIsTallEnoughAndShrinksWhereItIsNot) {
  const std::string text = "Next income in: 38";
  const float width = font().lineWidth("Next income in:", 40) + 2;
  const FittedText tall = fitText(text, 40, width, 2 * font().lineHeight(40) + 1, 20, font());
  EXPECT_EQ(tall, (FittedText{"Next income in:\n38", 40}));
  const FittedText flat = fitText(text, 40, width, font().lineHeight(40), 20, font());
  EXPECT_EQ(flat.text, text);
  EXPECT_LT(flat.pixelSize, 40);
  EXPECT_GE(flat.pixelSize, 20);
  EXPECT_LE(font().lineWidth(text, flat.pixelSize), width);
}

TEST(TextFitTest, NeverBelowTheFloorButAsItIsWhenNothingFits) {
  const std::string text = "Extraordinarily";
  const float width = font().lineWidth(text, 40) / 3;
  // A single word offers no place to wrap, and at the floor of 30 it would still be about three
  // quarters of its full width in a box of one third. The result is the original size, not the
  // floor.
  EXPECT_EQ(fitText(text, 40, width, 1000, 30, font()), (FittedText{text, 40}));
  // A text already smaller than the floor is never shrunk further, only wrapped.
  const FittedText small = fitText("a b", 10, font().lineWidth("a", 10) + 1, 100, 30, font());
  EXPECT_EQ(small, (FittedText{"a\nb", 10}));
}

// The widths the renderer fits texts with are the desktop font's own, glyph by glyph.
TEST(TextFitTest, TheWidthsTableIsTheDesktopFontsAdvances) {
  std::ostringstream warnings;
  TtfFonts fonts(kDefaultFontPath, warnings);
  // At a pixel size equal to the units per em, one pixel is one font unit, so the advances compare
  // directly with the table. Hinting is turned off because it can shift advances to suit the pixel
  // grid.
  TTF_Font* const atEm = fonts.font(font().unitsPerEm);
  ASSERT_NE(atEm, nullptr) << warnings.str();
  TTF_SetFontHinting(atEm, TTF_HINTING_NONE);
  for (const GlyphAdvance& glyph : font().advances) {
    int advance = 0;
    ASSERT_EQ(
        TTF_GlyphMetrics32(atEm, glyph.codePoint, nullptr, nullptr, nullptr, nullptr, &advance), 0);
    // The tolerance of one unit allows for rounding to whole pixels.
    EXPECT_NEAR(advance, glyph.advance, 1) << std::hex << static_cast<int>(glyph.codePoint);
  }
}

// Every letter a shipped language writes (and the pseudo-language's accents) is in the font
// the desktop draws with, and in the widths the texts are fitted with.
TEST(TextFitTest, TheDesktopFontHasEveryGlyphEveryShippedLanguageUses) {
  std::ostringstream warnings;
  TtfFonts fonts(kDefaultFontPath, warnings);
  TTF_Font* const f = fonts.font(32);
  ASSERT_NE(f, nullptr) << warnings.str();
  // Holds copies, since the pseudo texts are made on the fly and have no table to live in.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const Language* language : shippedLanguages()) {
    for (const TextLine& line : language->lines) {
      texts.emplace_back(language->code, std::string(line.text));
    }
  }
  for (const TextLine& line : englishTexts().lines) {
    texts.emplace_back("pseudo", pseudoMessage(line.text));
  }
  std::set<std::string> missing;
  for (const auto& [code, text] : texts) {
    // The message is scanned as written, so braces and plural keywords are checked along with the
    // letters. Decoding a code point moves the position on.
    for (std::size_t at = 0; at < text.size();) {
      const char32_t c = nextCodePoint(text, at);
      if (c == '\n') {
        continue;
      }
      const bool inFont = TTF_GlyphIsProvided32(f, c) != 0;
      const bool measured = std::any_of(font().advances.begin(), font().advances.end(),
                                        [c](const GlyphAdvance& g) { return g.codePoint == c; });
      if (!inFont || !measured) {
        std::ostringstream name;
        name << code << " U+" << std::hex << static_cast<int>(c) << (inFont ? " (unmeasured)" : "");
        // A set, so a character used in many lines is reported once for each language.
        missing.insert(name.str());
      }
    }
  }
  std::string all;
  for (const std::string& m : missing) {
    all += " " + m;
  }
  EXPECT_EQ(all, "");
}

} // namespace
} // namespace mw
