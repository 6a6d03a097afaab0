#include "strings/languages.h"
#include "strings/translator.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace mw {
namespace {

constexpr std::string_view kPagePrefix = "page.";

std::string jsonString(const std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The page's own messages (the ids that start "page.") in every language, as the page reads
// them before the game has loaded.
std::string pageTextsScript() {
  std::vector<Translator> languages;
  for (const Language* language : shippedLanguages()) {
    languages.emplace_back(*language);
  }
  languages.push_back(Translator::pseudo());
  std::string out = "// Made from src/strings/languages/ by tests/page_texts_test.cpp "
                    "(MERGEWAVE_WRITE_PAGE_TEXTS=1\n// mergewave_tests "
                    "--gtest_filter=PageTexts*); do not edit by hand.\n"
                    "export const pageTexts = {\n";
  for (const Translator& language : languages) {
    out += "  " + jsonString(language.code()) + ": {\n";
    for (const TextLine& line : englishTexts().lines) {
      if (line.id.starts_with(kPagePrefix)) {
        out += "    " + jsonString(line.id) + ": " + jsonString(language.text(line.id)) + ",\n";
      }
    }
    out += "  },\n";
  }
  return out + "};\n";
}

TEST(PageTextsTest, ThePagesTextsAreTheTablesOwn) {
  const std::string path = std::string(MERGEWAVE_SOURCE_DIR) + "/web/page/page_texts.mjs";
  const std::string wanted = pageTextsScript();
  if (std::getenv("MERGEWAVE_WRITE_PAGE_TEXTS") != nullptr) {
    std::ofstream(path) << wanted;
  }
  std::ifstream in(path);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), wanted) << path << " is not what the tables say: run "
                                << "MERGEWAVE_WRITE_PAGE_TEXTS=1 mergewave_tests "
                                   "--gtest_filter=PageTexts*";
}

} // namespace
} // namespace mw
