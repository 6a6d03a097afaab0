/*
 * Tries one source after another and returns at the first that yields a language; a tag that
 * matches nothing falls through to the next.
 */
#include "frontend/shown_language.h"

#include "strings/languages.h"

namespace mw {

Translator shownLanguage(const std::string_view override, const std::int32_t storedChoice,
                         const std::span<const std::string> deviceLanguages) {
  if (override == Translator::kPseudoCode) {
    return Translator::pseudo();
  }
  if (const Language* forced = languageForTag(override)) {
    return Translator(*forced);
  }
  const std::span<const Language* const> shipped = shippedLanguages();
  // The choice counts from 1, so 1 picks shipped[0]; zero, negatives and numbers past the end pass
  // on to the device's languages.
  if (storedChoice >= 1 && static_cast<std::size_t>(storedChoice) <= shipped.size()) {
    return Translator(*shipped[static_cast<std::size_t>(storedChoice) - 1]);
  }
  for (const std::string& tag : deviceLanguages) {
    if (tag == Translator::kPseudoCode) {
      return Translator::pseudo();
    }
    if (const Language* wanted = languageForTag(tag)) {
      return Translator(*wanted);
    }
  }
  return Translator();
}

} // namespace mw
