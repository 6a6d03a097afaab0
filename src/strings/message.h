#pragma once

#include "strings/plural_rules.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw {

// A text of the tables, in a small subset of ICU's message syntax:
//
//   Score: {score}                          a number, as the game wrote it
//   Replay: {when:text}                     any text (translated too, if the table knows it)
//   {gems, plural, one {# gem} other {# gems}}
//                                           an arm per CLDR category of the language, or
//                                           "=0"-style exact numbers; # is the number
//
// Braces are always syntax and there is no quoting: an apostrophe is an apostrophe.
struct MessageArgument {
  std::string name;
  std::string value;
};
using MessageArguments = std::vector<MessageArgument>;

// One step of a pattern that recognises a formatted text.
struct MatchToken {
  enum class Kind { Literal, Number, Text };
  Kind kind;
  // The literal text, or the placeholder's name.
  std::string text;
};
using MatchPattern = std::vector<MatchToken>;

class Message {
public:
  struct Node;
  struct Arm;

  Message();
  ~Message();
  Message(Message&&) noexcept;
  Message& operator=(Message&&) noexcept;
  Message(const Message&);
  Message& operator=(const Message&);

  // Nothing, and the reason in `error`, for a text that is not a well-formed message.
  static std::optional<Message> parse(std::string_view source, std::string* error = nullptr);

  std::string format(const MessageArguments& arguments, PluralRules rules) const;
  // Every placeholder's name, once each, in order of first appearance; a plural's included.
  std::vector<std::string> placeholders() const;
  // The names of the placeholders that stand for any text rather than a number.
  std::vector<std::string> textPlaceholders() const;
  // The patterns the message's formatted texts take, one per combination of plural arms.
  std::vector<MatchPattern> patterns() const;
  bool hasPlaceholders() const;
  // Every literal piece of text run through `change`, the syntax kept: the message as source.
  std::string sourceWithLiterals(const std::function<std::string(std::string_view)>& change) const;

private:
  std::vector<Node> nodes_;
};

// The value a match bound to each placeholder.
std::optional<MessageArguments> matchPattern(const MatchPattern& pattern, std::string_view text);

} // namespace mw
