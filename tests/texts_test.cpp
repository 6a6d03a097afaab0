#include "render/text_fit.h"
#include "shown_texts_harvest.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

// A text with no letters (a number, "+", "1×") reads the same in every language, and so do
// the game's name and the pause button's bars.
bool needsWords(const std::string& text) {
  if (text == "Mergewave" || text == "II") {
    return false;
  }
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = nextCodePoint(text, at);
    const bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    if (latin || (c >= 0x400 && c <= 0x4FF)) {
      return true;
    }
  }
  return false;
}

TEST(TextsTest, EveryTextTheGameShowsIsInTheEnglishTable) {
  const std::set<std::string> shown = textsTheScriptsShow();
  // The screens the harvest reaches beyond the scripts.
  for (const char* expected : {"Not enough gold", "Not enough mana", "No energy to sell",
                               "Show again", "Will show", "Wave 12   Score 1234   Gems 12",
                               "Two towers alike? Tap one,\nthen Merge for a stronger one",
                               "Earned 2024-05-01", "Fully upgraded", "Extra wave"}) {
    EXPECT_TRUE(shown.contains(expected)) << expected;
  }
  std::string unknown;
  for (const std::string& text : shown) {
    if (needsWords(text) && !isKnownEnglish(text)) {
      unknown += "\n  \"" + text + "\"";
    }
  }
  EXPECT_EQ(unknown, "") << "add a line for each to src/strings/languages/en.cpp and the others";
}

} // namespace
} // namespace mw::test
