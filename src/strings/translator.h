#pragma once

#include "strings/languages.h"
#include "strings/message.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mw {

class EnglishPatterns;

// Lets a kept text be found by a string_view, without making a string of it first.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(const std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// Shows the game's English texts in a language. Fields always hold English (what the game
// writes and scripts read); a text is translated only on its way to the screen, by finding
// the English message it was made from, exact or with its numbers and texts in placeholders
// ("Score: 120" is "Score: {score}"), and formatting that message's translation with the same
// values as written. A text the tables do not know shows as it is.
//
// Each distinct text is worked out once and kept; a frame draws the same ones again and again.
class Translator {
public:
  // English: every text as it is.
  Translator();
  explicit Translator(const Language& language);
  // Every English text about 40 % longer, accented and in brackets, for seeing what does not
  // fit or was never translated.
  static Translator pseudo();
  static constexpr std::string_view kPseudoCode = "pseudo";

  std::string_view code() const { return code_; }
  // Whether any text changes at all.
  bool translates() const { return !messages_.empty(); }

  // Valid until the next call.
  std::string_view translate(std::string_view english);
  // The text of that id in this language, with the placeholders filled in; the English one
  // when the language lacks it, the id itself for an id no table has.
  std::string text(std::string_view id, const MessageArguments& arguments = {}) const;

private:
  Translator(std::string code, PluralRules plurals, std::vector<std::optional<Message>> messages);
  std::string translateUncached(std::string_view english, int depth);

  std::string code_;
  PluralRules plurals_;
  std::shared_ptr<const EnglishPatterns> english_;
  // By the line of the English table; none where the language lacks the line.
  std::vector<std::optional<Message>> messages_;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> cache_;
};

// Whether the English table has the message a text was made from (exactly, or with values in
// its placeholders).
bool isKnownEnglish(std::string_view text);

// The pseudo-language's form of an English message: literal text accented, placeholders
// kept, each line padded to about 40 % more, the whole in brackets.
std::string pseudoMessage(std::string_view englishSource);

} // namespace mw
