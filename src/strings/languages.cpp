/*
 * Gathers the game's language tables into one fixed list and finds an entry in it, either by its
 * exact code or by the looser tag a system or browser reports. A tag is first cut down to its
 * leading letters in lower case, and the result goes through the same lookup as a code, except for
 * Portuguese, which is settled beforehand. Both lookups hand out pointers into tables that live as
 * long as the program, so callers neither free nor copy them, and null means that no shipped
 * language fits.
 */
#include "strings/languages.h"

#include <array>
#include <cctype>
#include <string>

namespace mw {

std::span<const Language* const> shippedLanguages() {
  // Being static, the array outlives the call, as the returned span needs, and it is filled on the
  // first call. The size has to grow with the list: too small a size does not compile, but one too
  // large would leave null pointers at the end, and languageWithCode reads through each pointer
  // without a check.
  static const std::array<const Language*, 6> languages = {
      &englishTexts(), &spanishTexts(), &brazilianPortugueseTexts(),
      &germanTexts(),  &frenchTexts(),  &russianTexts()};
  return languages;
}

// Compares the whole code, case included: "de" finds German, while "DE" and "de-AT" find nothing.
// Text that comes from outside the game should go through languageForTag, which evens out such
// differences.
const Language* languageWithCode(const std::string_view code) {
  for (const Language* language : shippedLanguages()) {
    if (language->code == code) {
      return language;
    }
  }
  return nullptr;
}

// Only the language part of the tag decides. The region, encoding and modifier after it are never
// read, so "de_DE.UTF-8" and "de-AT" both lead to German.
const Language* languageForTag(const std::string_view tag) {
  // "de_DE.UTF-8@euro" -> "de" and "DE"; "pt-BR" -> "pt" and "BR".
  std::string primary;
  std::size_t at = 0;
  // Stops at the first character that is not a letter, be it a hyphen, an underscore or a dot, so
  // both locale names and language tags work. The casts to unsigned char are required: isalpha and
  // tolower are undefined for the negative values that bytes beyond ASCII can have as plain char.
  while (at < tag.size() && std::isalpha(static_cast<unsigned char>(tag[at])) != 0) {
    primary += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at])));
    ++at;
  }
  // An empty tag, or one that starts with something other than a letter, leaves nothing to look
  // up. "C", "C.UTF-8" and "POSIX" arrive here as "c" and "posix"; they name the system's neutral
  // locale and no language, so the caller is left to choose.
  if (primary.empty() || primary == "c" || primary == "posix") {
    return nullptr;
  }
  // This has to come before the general lookup, since the code in the list carries a region,
  // "pt-BR", and the bare "pt" would not equal it. "pt", "pt_BR" and "pt-PT" all end up here.
  if (primary == "pt") {
    // Brazilian Portuguese is what we have for every Portuguese speaker.
    return &brazilianPortugueseTexts();
  }
  // A language that is not in the list, such as "it", gives null here, and so does a three-letter
  // form like "deu", because the comparison is with the whole code.
  return languageWithCode(primary);
}

} // namespace mw
