/*
 * Turns message source into a tree of nodes and walks that tree for different ends: filling in
 * arguments, listing placeholder names, writing the source back, or flattening it into patterns. A
 * recursive-descent parser builds the tree; plurals hold arms and arms hold nodes again, so the
 * walkers recurse the same way. The patterns serve the reverse direction: a backtracking matcher
 * runs one over a finished text and recovers the values that were put in. The walkers rely on what
 * the parser has checked, such as an "other" arm in a plural.
 */
#include "strings/message.h"

#include <algorithm>

namespace mw {

// Node and Arm contain each other, which works because a vector may be declared while its element
// type is still incomplete. Number, Text and Plural keep the argument's name in text.
struct Message::Node {
  enum class Kind { Literal, Number, Text, Plural, Pound };
  Kind kind = Kind::Literal;
  // The literal, or the placeholder's name.
  std::string text;
  std::vector<Arm> arms;
};

struct Message::Arm {
  // "one", "few", ..., or "=3".
  std::string selector;
  std::vector<Node> nodes;
};

// Defaulted here and not in the header, where Node is still incomplete: destroying or copying the
// vector of nodes needs its full definition.
Message::Message() = default;
Message::~Message() = default;
Message::Message(Message&&) noexcept = default;
Message& Message::operator=(Message&&) noexcept = default;
Message::Message(const Message&) = default;
Message& Message::operator=(const Message&) = default;

namespace {

using Node = Message::Node;
using Arm = Message::Arm;

bool isSpace(const char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool isNameChar(const char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Parser {
public:
  explicit Parser(const std::string_view source) : source_(source) {}

  // A stray '}' at the top level stops parseNodes with false but without a reason, so an empty
  // error_ after a failure means just that: "a}b" reports a '}' that closes nothing at 1. On
  // success error is left untouched.
  std::optional<std::vector<Node>> parseAll(std::string* error) {
    std::vector<Node> nodes;
    if (!parseNodes(nodes, false) || at_ != source_.size()) {
      if (error != nullptr) {
        *error = error_.empty() ? "a '}' closes nothing at " + std::to_string(at_) : error_;
      }
      return std::nullopt;
    }
    return nodes;
  }

private:
  bool fail(std::string why) {
    if (error_.empty()) {
      error_ = std::move(why) + " at " + std::to_string(at_);
    }
    return false;
  }

  void skipSpaces() {
    while (at_ < source_.size() && isSpace(source_[at_])) {
      ++at_;
    }
  }

  // Takes '=' as well because the same reader serves names and selectors such as "=3". The result
  // may be empty, and the callers check for that.
  std::string word() {
    skipSpaces();
    const std::size_t start = at_;
    while (at_ < source_.size() && (isNameChar(source_[at_]) || source_[at_] == '=')) {
      ++at_;
    }
    return std::string(source_.substr(start, at_ - start));
  }

  static void addLiteral(std::vector<Node>& nodes, const std::string_view text) {
    if (text.empty()) {
      return;
    }
    if (!nodes.empty() && nodes.back().kind == Node::Kind::Literal) {
      nodes.back().text += text;
    } else {
      nodes.push_back(Node{Node::Kind::Literal, std::string(text), {}});
    }
  }

  // Up to the '}' that closes the enclosing arm (left unread), or the end at the top.
  bool parseNodes(std::vector<Node>& nodes, const bool inArm) {
    while (at_ < source_.size()) {
      const char c = source_[at_];
      if (c == '}') {
        return inArm;
      }
      if (c == '{') {
        ++at_;
        if (!parsePlaceholder(nodes)) {
          return false;
        }
      } else if (c == '#' && inArm) {
        ++at_;
        nodes.push_back(Node{Node::Kind::Pound, "", {}});
      } else {
        const std::size_t start = at_;
        while (at_ < source_.size() && source_[at_] != '{' && source_[at_] != '}' &&
               !(inArm && source_[at_] == '#')) {
          ++at_;
        }
        addLiteral(nodes, source_.substr(start, at_ - start));
      }
    }
    return inArm ? fail("an arm is not closed") : true;
  }

  bool parsePlaceholder(std::vector<Node>& nodes) {
    const std::string name = word();
    if (name.empty() || name.find('=') != std::string::npos) {
      return fail("a placeholder has no name");
    }
    skipSpaces();
    if (at_ < source_.size() && source_[at_] == ':') {
      ++at_;
      if (word() != "text") {
        return fail("the only kind after ':' is text");
      }
      skipSpaces();
      if (at_ >= source_.size() || source_[at_] != '}') {
        return fail("a placeholder is not closed");
      }
      ++at_;
      nodes.push_back(Node{Node::Kind::Text, name, {}});
      return true;
    }
    if (at_ < source_.size() && source_[at_] == '}') {
      ++at_;
      nodes.push_back(Node{Node::Kind::Number, name, {}});
      return true;
    }
    if (at_ >= source_.size() || source_[at_] != ',') {
      return fail("a placeholder is not closed");
    }
    ++at_;
    if (word() != "plural") {
      return fail("the only kind after ',' is plural");
    }
    skipSpaces();
    if (at_ >= source_.size() || source_[at_] != ',') {
      return fail("a plural needs ',' before its arms");
    }
    ++at_;
    Node plural{Node::Kind::Plural, name, {}};
    for (;;) {
      skipSpaces();
      if (at_ < source_.size() && source_[at_] == '}') {
        ++at_;
        break;
      }
      // At the end of the source word() gives an empty selector, which is no category, so an
      // unclosed plural fails here and the loop can't run on. A lone "=" is refused too, while
      // "=3" is kept as written for armFor to compare as text.
      Arm arm{word(), {}};
      const bool exact = arm.selector.size() > 1 && arm.selector[0] == '=';
      if (!exact && !pluralCategoryNamed(arm.selector)) {
        return fail("\"" + arm.selector + "\" is no plural category");
      }
      skipSpaces();
      if (at_ >= source_.size() || source_[at_] != '{') {
        return fail("an arm needs '{'");
      }
      ++at_;
      if (!parseNodes(arm.nodes, true)) {
        return false;
      }
      ++at_; // its '}'
      plural.arms.push_back(std::move(arm));
    }
    // armFor falls back on this arm when a value's category has none of its own, so a plural
    // without it is refused here rather than formatting to nothing.
    const bool hasOther = std::any_of(plural.arms.begin(), plural.arms.end(),
                                      [](const Arm& arm) { return arm.selector == "other"; });
    if (!hasOther) {
      return fail("a plural needs an \"other\" arm");
    }
    nodes.push_back(std::move(plural));
    return true;
  }

  std::string_view source_;
  std::size_t at_ = 0;
  std::string error_;
};

const std::string* valueOf(const MessageArguments& arguments, const std::string_view name) {
  for (const MessageArgument& argument : arguments) {
    if (argument.name == name) {
      return &argument.value;
    }
  }
  return nullptr;
}

// Exact arms come first, wherever they stand in the list, and match by spelling: "=3" takes "3"
// but not "3.0". Otherwise the category decides, and a value that can't be read as a number counts
// as other. Under East Slavic rules "3" is few; without a few arm, the second loop ends with the
// other arm it passed.
const Arm* armFor(const Node& plural, const std::string& value, const PluralRules rules) {
  for (const Arm& arm : plural.arms) {
    if (arm.selector[0] == '=' && std::string_view(arm.selector).substr(1) == value) {
      return &arm;
    }
  }
  const std::optional<PluralOperands> operands = pluralOperands(value);
  const std::string_view category =
      pluralCategoryName(operands ? pluralCategory(rules, *operands) : PluralCategory::Other);
  const Arm* other = nullptr;
  for (const Arm& arm : plural.arms) {
    if (arm.selector == category) {
      return &arm;
    }
    if (arm.selector == "other") {
      other = &arm;
    }
  }
  return other;
}

// pound is the shown value of the innermost plural around these nodes, so a '#' inside a nested
// plural means the nested number. It is null at the top level.
void formatNodes(const std::vector<Node>& nodes, const MessageArguments& arguments,
                 const PluralRules rules, const std::string* pound, std::string& out) {
  for (const Node& node : nodes) {
    switch (node.kind) {
    case Node::Kind::Literal:
      out += node.text;
      break;
    case Node::Kind::Pound:
      out += pound != nullptr ? *pound : "#";
      break;
    case Node::Kind::Number:
    case Node::Kind::Text:
      if (const std::string* value = valueOf(arguments, node.text)) {
        out += *value;
      } else {
        out += "{" + node.text + "}";
      }
      break;
    case Node::Kind::Plural: {
      const std::string* value = valueOf(arguments, node.text);
      // A missing argument stays visible as its name in braces. That is no number, so the other
      // arm is taken and '#' prints it too: an arm of "# gems" then gives "{gems} gems".
      const std::string none = "{" + node.text + "}";
      const std::string& shown = value != nullptr ? *value : none;
      if (const Arm* arm = armFor(node, shown, rules)) {
        formatNodes(arm->nodes, arguments, rules, &shown, out);
      }
      break;
    }
    }
  }
}

void collectNames(const std::vector<Node>& nodes, std::vector<std::string>& names,
                  const bool textOnly) {
  for (const Node& node : nodes) {
    const bool named =
        node.kind == Node::Kind::Text ||
        (!textOnly && (node.kind == Node::Kind::Number || node.kind == Node::Kind::Plural));
    if (named && std::find(names.begin(), names.end(), node.text) == names.end()) {
      names.push_back(node.text);
    }
    for (const Arm& arm : node.arms) {
      collectNames(arm.nodes, names, textOnly);
    }
  }
}

// Joins neighbouring literals, which arise when an arm's text meets the text around its plural:
// "You have " and "one gem" become a single token.
void appendToken(MatchPattern& pattern, MatchToken token) {
  if (token.kind == MatchToken::Kind::Literal) {
    if (token.text.empty()) {
      return;
    }
    if (!pattern.empty() && pattern.back().kind == MatchToken::Kind::Literal) {
      pattern.back().text += token.text;
      return;
    }
  }
  pattern.push_back(std::move(token));
}

// Every pattern the nodes make after each of `heads`; `pound` names the plural being expanded.
std::vector<MatchPattern> expand(const std::vector<Node>& nodes, std::vector<MatchPattern> heads,
                                 const std::string* pound) {
  for (const Node& node : nodes) {
    switch (node.kind) {
    case Node::Kind::Literal:
      for (MatchPattern& head : heads) {
        appendToken(head, {MatchToken::Kind::Literal, node.text});
      }
      break;
    // '#' becomes a number under the plural's name, so a match binds the plural's argument:
    // "{gems, plural, one {# gem} other {# gems}}" yields a number gems followed by " gem", and
    // the same followed by " gems".
    case Node::Kind::Pound:
      for (MatchPattern& head : heads) {
        appendToken(head, {MatchToken::Kind::Number, pound != nullptr ? *pound : ""});
      }
      break;
    case Node::Kind::Number:
    case Node::Kind::Text:
      for (MatchPattern& head : heads) {
        appendToken(head, {node.kind == Node::Kind::Number ? MatchToken::Kind::Number
                                                           : MatchToken::Kind::Text,
                           node.text});
      }
      break;
    // Each arm is expanded from its own copy of the heads, so the count multiplies: two plurals
    // with two and three arms in a row give six patterns. heads is replaced after the loop because
    // the later arms still need the old ones.
    case Node::Kind::Plural: {
      std::vector<MatchPattern> grown;
      for (const Arm& arm : node.arms) {
        for (MatchPattern& made : expand(arm.nodes, heads, &node.text)) {
          grown.push_back(std::move(made));
        }
      }
      heads = std::move(grown);
      break;
    }
    }
  }
  return heads;
}

// Spacing comes out in one fixed form, whatever the parsed source had. change must not add braces,
// or '#' within an arm, because those would be read as syntax when the result is parsed again.
void sourceOf(const std::vector<Node>& nodes,
              const std::function<std::string(std::string_view)>& change, std::string& out) {
  for (const Node& node : nodes) {
    switch (node.kind) {
    case Node::Kind::Literal:
      out += change(node.text);
      break;
    case Node::Kind::Pound:
      out += "#";
      break;
    case Node::Kind::Number:
      out += "{" + node.text + "}";
      break;
    case Node::Kind::Text:
      out += "{" + node.text + ":text}";
      break;
    case Node::Kind::Plural:
      out += "{" + node.text + ", plural,";
      for (const Arm& arm : node.arms) {
        out += " " + arm.selector + " {";
        sourceOf(arm.nodes, change, out);
        out += "}";
      }
      out += "}";
      break;
    }
  }
}

bool isDigit(const char c) {
  return c >= '0' && c <= '9';
}

// The length of the number at the start of `text` as the game writes numbers, or 0.
std::size_t numberLength(const std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    ++at;
  }
  const std::size_t digits = at;
  while (at < text.size() && isDigit(text[at])) {
    ++at;
  }
  if (at == digits) {
    return 0;
  }
  // A point counts when a digit follows it, so "3. Go" gives 1 and leaves the full stop to the
  // next literal, while "12.5E+07" gives 8.
  if (at + 1 < text.size() && text[at] == '.' && isDigit(text[at + 1])) {
    at += 2;
    while (at < text.size() && isDigit(text[at])) {
      ++at;
    }
  }
  if (at + 2 < text.size() && text[at] == 'E' && (text[at + 1] == '+' || text[at + 1] == '-') &&
      isDigit(text[at + 2])) {
    at += 3;
    while (at < text.size() && isDigit(text[at])) {
      ++at;
    }
  }
  return at;
}

// A name that occurs twice in a pattern must stand for the same text both times; the second time
// it is compared and nothing is added.
bool bind(MessageArguments& bound, const std::string& name, const std::string_view value) {
  if (const std::string* already = valueOf(bound, name)) {
    return *already == value;
  }
  bound.push_back({name, std::string(value)});
  return true;
}

// Succeeds when the tokens from this one on use up the text to its end. On failure bound is back
// to what it was on entry, which lets a caller try another length without stale values.
bool matchFrom(const MatchPattern& pattern, const std::size_t token, const std::string_view text,
               MessageArguments& bound) {
  if (token == pattern.size()) {
    return text.empty();
  }
  const MatchToken& t = pattern[token];
  switch (t.kind) {
  case MatchToken::Kind::Literal:
    return text.starts_with(t.text) &&
           matchFrom(pattern, token + 1, text.substr(t.text.size()), bound);
  case MatchToken::Kind::Number: {
    const std::size_t length = numberLength(text);
    const std::size_t before = bound.size();
    if (length > 0 && bind(bound, t.text, text.substr(0, length)) &&
        matchFrom(pattern, token + 1, text.substr(length), bound)) {
      return true;
    }
    bound.resize(before);
    return false;
  }
  // An empty text does not match, as lengths start at 1. A longer one is tried when the rest
  // fails: with "!" as the following and last token, "a!b!" is tried as "a", then "a!", then binds
  // "a!b".
  case MatchToken::Kind::Text:
    // As little as will do: what follows is literal text more often than not.
    for (std::size_t length = 1; length <= text.size(); ++length) {
      const std::size_t before = bound.size();
      if (bind(bound, t.text, text.substr(0, length)) &&
          matchFrom(pattern, token + 1, text.substr(length), bound)) {
        return true;
      }
      bound.resize(before);
    }
    return false;
  }
  return false;
}

} // namespace

std::optional<Message> Message::parse(const std::string_view source, std::string* const error) {
  Parser parser(source);
  std::optional<std::vector<Node>> nodes = parser.parseAll(error);
  if (!nodes) {
    return std::nullopt;
  }
  Message message;
  message.nodes_ = std::move(*nodes);
  return message;
}

std::string Message::format(const MessageArguments& arguments, const PluralRules rules) const {
  std::string out;
  formatNodes(nodes_, arguments, rules, nullptr, out);
  return out;
}

std::vector<std::string> Message::placeholders() const {
  std::vector<std::string> names;
  collectNames(nodes_, names, false);
  return names;
}

std::vector<std::string> Message::textPlaceholders() const {
  std::vector<std::string> names;
  collectNames(nodes_, names, true);
  return names;
}

std::vector<MatchPattern> Message::patterns() const {
  // Starts from one empty pattern, not from an empty list, as tokens are appended to existing
  // heads; an empty message therefore gives one empty pattern.
  return expand(nodes_, {MatchPattern{}}, nullptr);
}

bool Message::hasPlaceholders() const {
  // The top level is enough: arms exist only inside a plural, and the plural itself is already no
  // literal.
  return std::any_of(nodes_.begin(), nodes_.end(),
                     [](const Node& node) { return node.kind != Node::Kind::Literal; });
}

std::string
Message::sourceWithLiterals(const std::function<std::string(std::string_view)>& change) const {
  std::string out;
  sourceOf(nodes_, change, out);
  return out;
}

std::optional<MessageArguments> matchPattern(const MatchPattern& pattern,
                                             const std::string_view text) {
  MessageArguments bound;
  if (matchFrom(pattern, 0, text, bound)) {
    return bound;
  }
  return std::nullopt;
}

} // namespace mw
