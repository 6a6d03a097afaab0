/*
 * Checks how a text gets from English to the player's language, from single numbers up to whole
 * composed texts. A number as written is read into operands, the operands pick a plural category,
 * a parsed message uses the category to choose its arm, and the translator joins these steps with
 * a language's table. The tests of the tables and of the pseudo-language walk the real lines, so a
 * new line is checked without a change here. The other tests compare fixed inputs with the exact
 * text expected.
 */
#include "render/font_widths.h"
#include "render/text_fit.h"
#include "strings/languages.h"
#include "strings/message.h"
#include "strings/plural_rules.h"
#include "strings/translator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace mw {
namespace {

// Copies only the pointers; the languages themselves stay where the tables keep them.
std::vector<const Language*> shipped() {
  const std::span<const Language* const> all = shippedLanguages();
  return {all.begin(), all.end()};
}

// CLDR's plurals.xml gives sample numbers for each category of each language; these are from
// its @integer and @decimal lists (with the numbers as the game writes them: "1.0" shows a
// fraction digit, "1E+06" an exponent).
struct PluralSamples {
  // A function rather than a pointer to the table, so building the samples below does not touch a
  // language's table until a test asks for it.
  const Language* (*language)();
  std::vector<std::pair<std::string, PluralCategory>> samples;
};

const Language* english() {
  return &englishTexts();
}
const Language* german() {
  return &germanTexts();
}
const Language* spanish() {
  return &spanishTexts();
}
const Language* french() {
  return &frenchTexts();
}
const Language* portuguese() {
  return &brazilianPortugueseTexts();
}
const Language* russian() {
  return &russianTexts();
}

constexpr PluralCategory kOne = PluralCategory::One;
constexpr PluralCategory kFew = PluralCategory::Few;
constexpr PluralCategory kMany = PluralCategory::Many;
constexpr PluralCategory kOther = PluralCategory::Other;

// Built on the first call and kept for the rest of the run, so the reference stays valid for both
// loops of the test that uses it. The same value may need different categories by its spelling:
// "1" is One in English but "1.0" is Other.
const std::vector<PluralSamples>& pluralSamples() {
  static const std::vector<PluralSamples> samples = {
      {english,
       {{"1", kOne},
        {"0", kOther},
        {"2", kOther},
        {"16", kOther},
        {"100", kOther},
        {"1000000", kOther},
        {"0.0", kOther},
        {"1.0", kOther},
        {"1.5", kOther},
        {"-1", kOne}}},
      {german,
       {{"1", kOne},
        {"0", kOther},
        {"2", kOther},
        {"21", kOther},
        {"1.0", kOther},
        {"0.5", kOther}}},
      {spanish,
       {{"1", kOne},
        {"1.0", kOne},
        {"1.00", kOne},
        {"0", kOther},
        {"2", kOther},
        {"16", kOther},
        {"100000", kOther},
        {"0.5", kOther},
        {"1.5", kOther},
        {"1000000", kMany},
        {"2000000", kMany},
        {"1E+06", kMany},
        {"1000000.0", kOther},
        {"1000001", kOther}}},
      {french,
       {{"0", kOne},
        {"1", kOne},
        {"0.0", kOne},
        {"1.5", kOne},
        {"2", kOther},
        {"17", kOther},
        {"100", kOther},
        {"2.0", kOther},
        {"1000000", kMany},
        {"3000000", kMany},
        {"1E+06", kMany},
        {"1000000.0", kOther},
        {"1000100", kOther}}},
      {portuguese,
       {{"0", kOne},
        {"1", kOne},
        {"0.5", kOne},
        {"1.5", kOne},
        {"2", kOther},
        {"17", kOther},
        {"2.0", kOther},
        {"1000000", kMany},
        {"1E+06", kMany},
        {"1000000.0", kOther}}},
      {russian,
       {{"1", kOne},        {"21", kOne},    {"31", kOne},    {"101", kOne},   {"1001", kOne},
        {"2", kFew},        {"4", kFew},     {"22", kFew},    {"34", kFew},    {"102", kFew},
        {"1002", kFew},     {"0", kMany},    {"5", kMany},    {"11", kMany},   {"12", kMany},
        {"14", kMany},      {"19", kMany},   {"100", kMany},  {"111", kMany},  {"112", kMany},
        {"1000000", kMany}, {"0.0", kOther}, {"1.5", kOther}, {"2.0", kOther}, {"10.0", kOther}}},
  };
  return samples;
}

// The categories are compared by name so that a failure prints words. An unreadable number ends
// the test at once, because the next step dereferences the operands.
TEST(PluralRulesTest, EveryShippedLanguageSortsCldrsSampleNumbersAsCldrDoes) {
  for (const PluralSamples& language : pluralSamples()) {
    const Language& l = *language.language();
    for (const auto& [number, category] : language.samples) {
      const std::optional<PluralOperands> operands = pluralOperands(number);
      ASSERT_TRUE(operands) << number;
      EXPECT_EQ(pluralCategoryName(pluralCategory(l.plurals, *operands)),
                pluralCategoryName(category))
          << l.code << " " << number;
    }
  }
  // The samples are a hand-written list, so this second pass makes sure none is forgotten: a
  // shipped language whose code is not among them fails here.
  std::set<std::string_view> tested;
  for (const PluralSamples& language : pluralSamples()) {
    tested.insert(language.language()->code);
  }
  for (const Language* language : shipped()) {
    EXPECT_TRUE(tested.contains(language->code)) << language->code << " has no samples";
  }
}

// An exponent is worked into the digits before they are counted. 1.234568E+07 moves the point
// seven places, past six fraction digits and one added zero, which gives 12345680 with no fraction
// left. 1E-05 is 0.00001, so it has five fraction digits whose value is 1. Trailing zeros count
// too: 1.50 has two digits worth 50, and the sign of -3.25 is dropped.
TEST(PluralRulesTest, OperandsAreReadFromTheNumberAsWritten) {
  struct Case {
    const char* text;
    std::uint64_t i;
    int v;
    std::uint64_t f;
    int e;
  };
  for (const Case& c :
       {Case{"12", 12, 0, 0, 0}, Case{"1.50", 1, 2, 50, 0}, Case{"-3.25", 3, 2, 25, 0},
        Case{"1.234568E+07", 12345680, 0, 0, 7}, Case{"1E-05", 0, 5, 1, -5}}) {
    const std::optional<PluralOperands> x = pluralOperands(c.text);
    ASSERT_TRUE(x) << c.text;
    EXPECT_EQ(x->i, c.i) << c.text;
    EXPECT_EQ(x->v, c.v) << c.text;
    EXPECT_EQ(x->f, c.f) << c.text;
    EXPECT_EQ(x->e, c.e) << c.text;
  }
  // A number needs digits before the point, after the point and after the E, and nothing may
  // follow it. A comma does not count as a decimal point.
  for (const char* notANumber : {"", "-", "1.", ".5", "1E", "12a", "1,5"}) {
    EXPECT_FALSE(pluralOperands(notANumber)) << notANumber;
  }
}

TEST(TextTablesTest, EveryLanguageHasEveryTextOfTheEnglishTableWithItsPlaceholders) {
  const std::span<const TextLine> english = englishTexts().lines;
  std::set<std::string_view> ids;
  // Collects the English ids, against which the other tables are held. The insertion reports false
  // for an id already present, which is how a duplicate line shows up.
  for (const TextLine& line : english) {
    EXPECT_TRUE(ids.insert(line.id).second) << "twice in English: " << line.id;
    std::string error;
    EXPECT_TRUE(Message::parse(line.text, &error)) << line.id << ": " << error;
  }
  for (const Language* language : shipped()) {
    std::set<std::string_view> seen;
    // This direction finds lines that are extra or doubled in a language; the loop after it finds
    // lines that are absent. Both are needed, since a misspelt id is one of each.
    for (const TextLine& line : language->lines) {
      EXPECT_TRUE(ids.contains(line.id))
          << language->code << " has " << line.id << ", which English has not";
      EXPECT_TRUE(seen.insert(line.id).second) << language->code << " twice: " << line.id;
    }
    for (const TextLine& source : english) {
      const auto found =
          std::find_if(language->lines.begin(), language->lines.end(),
                       [&source](const TextLine& line) { return line.id == source.id; });
      // Reports and moves on, so one run lists every absent line, and the end iterator is never
      // dereferenced below.
      if (found == language->lines.end()) {
        ADD_FAILURE() << language->code << " lacks " << source.id << " (\"" << source.text << "\")";
        continue;
      }
      std::string error;
      const std::optional<Message> translated = Message::parse(found->text, &error);
      ASSERT_TRUE(translated) << language->code << " " << source.id << ": " << error;
      std::vector<std::string> wanted = Message::parse(source.text)->placeholders();
      std::vector<std::string> given = translated->placeholders();
      // A translation may put its placeholders in another order than English does, so both lists
      // are sorted first. A name that is missing, added or misspelt still makes them differ.
      std::sort(wanted.begin(), wanted.end());
      std::sort(given.begin(), given.end());
      EXPECT_EQ(given, wanted) << language->code << " " << source.id << ": \"" << found->text
                               << "\"";
    }
  }
}

// The match ignores case, takes "-" and "_" alike, and lets a region, encoding or modifier fall
// away: "fr_CA.utf8@euro" finds "fr". A region that is not shipped still finds its language, so
// "pt_PT" gets the Brazilian table. The locale names "C" and "POSIX" name no language and give
// null, as do languages without a table.
TEST(TextTablesTest, LanguagesAreFoundByTheirTagsAndLocaleNames) {
  struct Case {
    const char* tag;
    const char* code;
  };
  for (const Case& c : {Case{"de", "de"}, Case{"de-AT", "de"}, Case{"de_DE.UTF-8", "de"},
                        Case{"pt-BR", "pt-BR"}, Case{"pt_PT", "pt-BR"}, Case{"RU", "ru"},
                        Case{"es-419", "es"}, Case{"fr_CA.utf8@euro", "fr"}, Case{"en_GB", "en"}}) {
    const Language* found = languageForTag(c.tag);
    ASSERT_NE(found, nullptr) << c.tag;
    EXPECT_EQ(found->code, c.code) << c.tag;
  }
  for (const char* none : {"", "C", "POSIX", "C.UTF-8", "ja_JP", "zh-Hans", "-"}) {
    EXPECT_EQ(languageForTag(none), nullptr) << none;
  }
}

// Each text breaks a different rule: an unclosed brace, a stray closing one, an empty name, a
// plural without its "other" arm, an unknown category, an unknown kind of choice, an unknown
// format, and an arm cut off before its end. The reason must be filled in as well as the parse
// refused.
TEST(MessageTest, MalformedMessagesAreRefusedWithAReason) {
  for (const char* bad : {"Score: {score", "Score: }", "{}", "{n, plural, one {#}}",
                          "{n, plural, lots {#} other {#}}", "{n, select, a {x} other {y}}",
                          "{n:number}", "{n, plural, other {# "}) {
    std::string error;
    EXPECT_FALSE(Message::parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(MessageTest, APluralPicksTheArmOfItsNumbersCategoryAndExactNumbersFirst) {
  const std::optional<Message> gems = Message::parse(
      "{n, plural, =0 {no gems} one {# gem} few {# gems (few)} many {# gems (many)} other "
      "{# gems}} left");
  ASSERT_TRUE(gems);
  // The rules are passed with each call, so one parsed message can serve several languages.
  const auto with = [&gems](const char* n, const PluralRules rules) {
    return gems->format({{"n", n}}, rules);
  };
  // By category alone 0 would be Other and read "0 gems left"; the "=0" arm is tried first and
  // wins. Further down, 22 is Few and 25 is Many under the Slavic rules, while 2.5 has a fraction
  // and falls to Other. The "#" becomes the number as it was passed in, so "1.0" keeps its zero.
  EXPECT_EQ(with("0", PluralRules::OneWithoutFraction), "no gems left");
  EXPECT_EQ(with("1", PluralRules::OneWithoutFraction), "1 gem left");
  EXPECT_EQ(with("1.0", PluralRules::OneWithoutFraction), "1.0 gems left");
  EXPECT_EQ(with("22", PluralRules::EastSlavic), "22 gems (few) left");
  EXPECT_EQ(with("25", PluralRules::EastSlavic), "25 gems (many) left");
  EXPECT_EQ(with("2.5", PluralRules::EastSlavic), "2.5 gems left");
}

TEST(TranslatorTest, AComposedTextIsTranslatedWithItsNumbersAsWritten) {
  Translator german(germanTexts());
  EXPECT_EQ(german.translate("Score: 120"), "Punkte: 120");
  EXPECT_EQ(german.translate("Round: 5"), "Runde: 5");
  EXPECT_EQ(german.translate("Round: Training"), "Runde: Training");
  // The number is carried over digit for digit, with no German decimal comma, while the text
  // around it may change: the percent sign gains a no-break space.
  EXPECT_EQ(german.translate("Attack Bonus: 12.5%"), "Angriffsbonus: 12.5\u00a0%");
  EXPECT_EQ(german.translate("Attack Bonus: 1.234568E+07"), "Angriffsbonus: 1.234568E+07");
  EXPECT_EQ(german.translate("Tower\n170 gold"), "Turm\n170 Gold");
  // What the tables do not know shows as it is.
  EXPECT_EQ(german.translate("680"), "680");
  // A value that is not wholly a number does not match the score's line, even when it begins with
  // one as in "12 or so". The whole text then stays English instead of being half translated.
  EXPECT_EQ(german.translate("Score: lots"), "Score: lots");
  EXPECT_EQ(german.translate("Score: 12 or so"), "Score: 12 or so");
}

// The English form only serves to recognise the line; the target language chooses its own form
// from the number. "+21 gems" is plural in English but takes the Russian singular, and "+0 gems"
// takes the French one. A round million has its own French form, with "de".
TEST(TranslatorTest, PluralsFollowTheLanguagesRulesAndEnglishPluralsAreRecognised) {
  Translator russian(russianTexts());
  EXPECT_EQ(russian.translate("+1 gem"), "+1 кристалл");
  EXPECT_EQ(russian.translate("+3 gems"), "+3 кристалла");
  EXPECT_EQ(russian.translate("+250 gems"), "+250 кристаллов");
  EXPECT_EQ(russian.translate("+1400 gems"), "+1400 кристаллов");
  EXPECT_EQ(russian.translate("+21 gems"), "+21 кристалл");
  Translator french(frenchTexts());
  EXPECT_EQ(french.translate("+1000000 gems"), "+1000000 de gemmes");
  EXPECT_EQ(french.translate("+0 gems"), "+0 gemme");
}

// The same line is used with two sources: "a link" is a text of its own and becomes "einem Link",
// while a file name is unknown to the tables and passes through unchanged.
TEST(TranslatorTest, TextsInPlaceholdersAreTranslatedWhenTheTablesKnowThem) {
  Translator german(germanTexts());
  EXPECT_EQ(german.translate("Replay from a link: 2024-05-01 14:03"),
            "Wiederholung aus einem Link: 2024-05-01 14:03");
  EXPECT_EQ(german.translate("Replay from game.mwreplay: 2024-05-01 14:03"),
            "Wiederholung aus game.mwreplay: 2024-05-01 14:03");
  EXPECT_EQ(german.translate("2024-05-01 14:03   Daily match"), "2024-05-01 14:03   Tagespartie");
}

// The window's word after F12 holds a path that may have spaces and colons of its own, and a
// reason that is a text of its own.
TEST(TranslatorTest, TheScreenshotNoticeKeepsItsPathAndTranslatesItsReason) {
  Translator german(germanTexts());
  EXPECT_EQ(german.translate("Screenshot saved as /home/a b/Pictures: 2/mergewave-3.png"),
            "Bildschirmfoto gespeichert als /home/a b/Pictures: 2/mergewave-3.png");
  // German puts its verb after the path, so the path has to be cut out of the English text and set
  // into the middle of the translated one.
  EXPECT_EQ(german.translate("No screenshot: it could not be saved as /tmp/x.png"),
            "Kein Bildschirmfoto: es konnte nicht als /tmp/x.png gespeichert werden");
  EXPECT_EQ(german.translate("No screenshot: cannot make the folder /p: Permission denied"),
            "Kein Bildschirmfoto: der Ordner kann nicht angelegt werden: /p: Permission denied");
}

// Holds for a translator made without a language as well as for one given the English table.
TEST(TranslatorTest, EnglishShowsEveryTextAsItIs) {
  Translator english;
  EXPECT_FALSE(english.translates());
  EXPECT_EQ(english.translate("Score: 120"), "Score: 120");
  EXPECT_EQ(Translator(englishTexts()).translate("Round: 5"), "Round: 5");
}

// Looking up by id skips the matching of English text, but plurals still apply: with "1" the gem
// line reads "+1 gem". An unknown id comes back as itself rather than as an empty text.
TEST(TranslatorTest, TextsByIdFillTheirPlaceholders) {
  const Translator russian(russianTexts());
  EXPECT_EQ(russian.text("page.rotate"), "Поверни телефон, чтобы играть");
  EXPECT_EQ(russian.text("match.score", {{"score", "7"}}), "Очки: 7");
  EXPECT_EQ(Translator().text("shop.pack_gems", {{"gems", "1"}}), "+1 gem");
  EXPECT_EQ(russian.text("no.such.id"), "no.such.id");
}

TEST(PseudoLanguageTest, EveryTextIsLongerBracketedAndKeepsItsPlaceholders) {
  Translator pseudo = Translator::pseudo();
  EXPECT_EQ(pseudo.code(), "pseudo");
  for (const TextLine& line : englishTexts().lines) {
    const std::string source = pseudoMessage(line.text);
    const std::optional<Message> message = Message::parse(source);
    ASSERT_TRUE(message) << source;
    // Compared without sorting, since the pseudo text must keep the placeholders in their English
    // order.
    EXPECT_EQ(message->placeholders(), Message::parse(line.text)->placeholders()) << source;
    EXPECT_TRUE(source.starts_with("[") && source.ends_with("]")) << source;
    // Lines with placeholders are left out because their names and braces would be counted as
    // characters although they are not lengthened.
    if (!Message::parse(line.text)->hasPlaceholders()) {
      // About two fifths more characters (each line rounds on its own).
      const auto characters = [](const std::string_view text) {
        // Counts code points, not bytes: an accented letter takes more bytes in UTF-8 than the
        // plain one, so a byte count would make the text look longer than it is. The call moves
        // the position on, and the loop only counts.
        std::size_t count = 0;
        for (std::size_t at = 0; at < text.size(); ++count) {
          nextCodePoint(text, at);
        }
        return static_cast<float>(count);
      };
      // The bound sits a little under the two fifths to leave room for the rounding.
      EXPECT_GE(characters(source), 1.35f * characters(line.text)) << source;
    }
  }
  // The letters gain accents and the text gains brackets and a "~" of padding, but the number is
  // untouched.
  EXPECT_EQ(pseudo.translate("Score: 120"), "[\u015c\u00e7\u00f6\u0155\u00e9: 120 ~]");
}

} // namespace
} // namespace mw
