#pragma once

#include "strings/plural_rules.h"

#include <span>
#include <string_view>

namespace mw {

// One line of a language's table: a stable id and the text in that language. The English
// table is the source: its texts are what the game writes in its fields, and every other
// table has the same ids. Adding a text is a line in each table (the tests name what is
// missing).
struct TextLine {
  std::string_view id;
  std::string_view text;
};

struct Language {
  // A BCP 47 tag: "en", "pt-BR".
  std::string_view code;
  // The language's name in itself, as the settings show it.
  std::string_view name;
  PluralRules plurals;
  std::span<const TextLine> lines;
};

const Language& englishTexts();
const Language& spanishTexts();
const Language& brazilianPortugueseTexts();
const Language& germanTexts();
const Language& frenchTexts();
const Language& russianTexts();

// Every language the game ships, English first, then in the order the settings offer them;
// the order never changes (the settings keep a choice by its place), new ones go last.
std::span<const Language* const> shippedLanguages();

// The shipped language of that code ("de", "pt-BR"), or null.
const Language* languageWithCode(std::string_view code);

// The shipped language a locale name or language tag asks for: "de", "de-AT", "de_DE.UTF-8",
// "pt_BR", "pt" (Brazilian Portuguese is the one we ship); null for "C", "POSIX" and languages
// we do not ship.
const Language* languageForTag(std::string_view tag);

} // namespace mw
